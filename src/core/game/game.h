#pragma once
// The game root: starts the settings and presentation services in a fixed
// order, creates the nine game states and enters the first, owns the current
// player, and installs every folder's rules in its world. Only the program,
// tools and tests link it: the subsystems read what the root holds for them
// through GameRoot, the current player through CurrentPlayer and the states
// through the state machine's roster.

#include "core/component_singleton.h"
#include "core/game_root.h"
#include "core/game/states/dead_game_state.h"
#include "core/game/states/end_game_state.h"
#include "core/game/states/game_game_state.h"
#include "core/game/states/intro_game_state.h"
#include "core/game/states/load_game_game_state.h"
#include "core/game/states/main_menu_game_state.h"
#include "core/game/states/new_game_game_state.h"
#include "core/game/states/next_level_game_state.h"
#include "core/game/states/win_game_state.h"
#include "hud/ui_position_element.h"
#include "menus/pop_up_dialog.h"

#include <memory>
#include <tuple>
#include <vector>

class Player;

class Game : public ComponentSingleton<Game, GameRoot> {
public:
    Game();
    ~Game() override;
    // The nine states, named as their classes; created one frame after start.
    std::unique_ptr<::Intro_GameState> Intro_GameState;
    std::unique_ptr<::MainMenu_GameState> MainMenu_GameState;
    std::unique_ptr<::LoadGame_GameState> LoadGame_GameState;
    std::unique_ptr<::Dead_GameState> Dead_GameState;
    std::unique_ptr<::End_GameState> End_GameState;
    std::unique_ptr<::Win_GameState> Win_GameState;
    std::unique_ptr<::NewGame_GameState> NewGame_GameState;
    std::unique_ptr<::Game_GameState> Game_GameState;
    std::unique_ptr<::NextLevel_GameState> NextLevel_GameState;
    // The current player, owned here; the game states create and remove it.
    std::unique_ptr<Player> mainPlayer;
    // A confirmation window of the root's own, for scene buttons; the menus make their own.
    PopUpDialog dialog;
    // Touch controls grouped for a scene's control-setup steps; empty unless a scene fills them.
    std::vector<engine::Ref<UiPositionElement>> FirstStepControlObjects;
    std::vector<engine::Ref<UiPositionElement>> SecondStepControlObjects;

    static void Reflect(engine::Fields<Game>& f);

    static constexpr int kTargetFrameRate = 120;
    // Both switch vertical sync off and aim at 120 frames a second.
    void SetLimitTo30() override;
    void SetLimitTo60() override;
    void GetVsync();
    void FirstStepControlEnable();
    void ExitControllSetup();
    void TestEndGame();
    // Logs the player's armor and health, sets them to 15 and 30, logs them again.
    void TestPlayer();
    // The Space key's shortcut: every active touch control in or out of edit mode.
    void EnablePositions();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine WaitSome();
    void MakeStates();
    // The nine, in the roster's order.
    auto States() {
        return std::tie(Intro_GameState, MainMenu_GameState, LoadGame_GameState, Dead_GameState, End_GameState,
                        Win_GameState, NewGame_GameState, Game_GameState, NextLevel_GameState);
    }
    static void UnlimitFrameRate();
};

// The first scene's one job: load the main scene.
class InitSettingKostil : public engine::Component {
protected:
    void Start() override;
};
