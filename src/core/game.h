#pragma once
// The game root: starts the settings and presentation services in a fixed
// order, creates the nine game states and enters the first, and is where
// other code finds the current player, the HUD and the UI roots.

#include "core/component_singleton.h"
#include "core/resource_container.h"
#include "core/game_states/dead_game_state.h"
#include "core/game_states/end_game_state.h"
#include "core/game_states/game_game_state.h"
#include "core/game_states/intro_game_state.h"
#include "core/game_states/load_game_game_state.h"
#include "core/game_states/main_menu_game_state.h"
#include "core/game_states/new_game_game_state.h"
#include "core/game_states/next_level_game_state.h"
#include "core/game_states/win_game_state.h"

#include <memory>

namespace engine {
class Camera;
class Canvas;
}  // namespace engine
class Player;
class PlayerHudPanel;

class Game : public ComponentSingleton<Game> {
public:
    Game();
    ~Game() override;
    bool ForTelegram = false;
    ResourceContainer<PlayerHudPanel> PlayerHud{"Prefabs/Ui/HUD/PlayerHud"};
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
    engine::Ref<engine::Canvas> MainCanvas;
    engine::Ref<engine::Camera> UiCamera;
    // The current player, owned here; the game states create and remove it.
    std::unique_ptr<Player> mainPlayer;
    engine::Ref<engine::GameObject> MainMenuScene;
    engine::Ref<engine::GameObject> CongratulationScene;
    engine::Ref<engine::GameObject> LoadingText;
    bool ShowFps = false;
    float Corrention = 0;
    float TargetSpeed = 1;
    engine::Ref<engine::GameObject> Target;
    bool EnablePositiongElements = false;

    static void Reflect(engine::Fields<Game>& f);

    // Both switch vertical sync off and aim at 120 frames a second.
    void SetLimitTo30();
    void SetLimitTo60();
    void GetVsync();
    void FirstStepControlEnable();
    void ExitControllSetup();
    void TestEndGame();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine WaitSome();
    static void UnlimitFrameRate();
};

// The first scene's one job: load the main scene.
class InitSettingKostil : public engine::Component {
protected:
    void Start() override;
};
