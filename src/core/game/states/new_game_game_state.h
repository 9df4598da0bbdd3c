#pragma once
// A new game: the previous player and level go, a campaign level loads
// behind the loading screen, its units are placed from the level's own
// document and the player is made at the level's start on the stored
// difficulty, frozen until the player continues into play.

#include "core/game_state.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"

struct Level;
struct PlayerData;

class NewGame_GameState : public GameState {
public:
    NewGame_GameState();

    void OnStart(engine::Action callback) override;
    void OnIdle(engine::Action callback) override;

    // -1: the level manager's first level.
    int LevelIndex() const { return levelIndex; }
    void SetLevelIndex(int index) { levelIndex = index; }

    // Into play; there is no loading panel with a continue button yet, so the
    // load continues by itself.
    void Continue();

private:
    engine::Routine Load(engine::Action onComplete);
    // The level to start, or null (logged) when there is none to start.
    const Level* Chosen() const;
    void ShowLoading(const Level& level);
    // A level that cannot be started: logged, and the title again.
    void BackToTitle(const engine::Action& onComplete);
    void CreatePlayer(const Level& level, int difficulty);

    int levelIndex = -1;
    engine::Ref<engine::GameObject> placeHolderGO;
};
