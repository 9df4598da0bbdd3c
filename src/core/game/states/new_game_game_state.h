#pragma once
// A new game: the previous player and level go, a campaign level loads
// behind its loading screen, its units are placed from the level's own
// document and the player is made at the level's start on the stored
// difficulty, frozen until the loading screen's continue button.

#include "core/game/states/loading_screen.h"
#include "core/game_state.h"
#include "platform/scene/routine.h"

struct Level;

class NewGame_GameState : public GameState {
public:
    NewGame_GameState();

    void OnStart(engine::Action callback) override;
    void OnIdle(engine::Action callback) override;

    // -1: the level manager's first level.
    int LevelIndex() const { return levelIndex; }
    void SetLevelIndex(int index) { levelIndex = index; }

    const LoadingScreen& Loading() const { return loading; }

private:
    engine::Routine Load(engine::Action onComplete);
    // The level to start, or null (logged) when there is none to start.
    const Level* Chosen() const;
    void CreatePlayer(const Level& level, int difficulty);

    int levelIndex = -1;
    LoadingScreen loading;
};
