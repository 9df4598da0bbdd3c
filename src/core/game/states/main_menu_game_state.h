#pragma once
// The title: the menu backdrop and its music, the game's name over a dimmed
// background, New Game (level one on the stored difficulty) and Continue
// (the last save, offered only when there is one).

#include "core/game_state.h"
#include "core/resource_container.h"

namespace engine {
class AudioSource;
class Button;
}

class MainMenu_GameState : public GameState {
public:
    MainMenu_GameState();

    void OnStart(engine::Action callback) override;
    void OnIdle(engine::Action callback) override;
    void OnExit(engine::Action callback) override;

    // The title's buttons, null while it is not shown.
    engine::Button* NewGameButton();
    engine::Button* ContinueButton();

private:
    void ShowPanels();
    void NewGame();
    void Continue();

    ResourceContainer<engine::GameObject> background{"Prefabs/Ui/MenuBackground_Panel"};
    ResourceContainer<engine::GameObject> title{"Prefabs/Ui/MainMenuPanels/MainMenu_Panel"};
    engine::Ref<engine::AudioSource> menuMusic;
};
