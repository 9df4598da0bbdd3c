#pragma once
// The title: the menu backdrop and its music under the menus' title menu
// (the language question on the very first start, then the main menu).

#include "core/game_state.h"
#include "platform/scene/object.h"

namespace engine {
class AudioSource;
}

class MainMenu_GameState : public GameState {
public:
    MainMenu_GameState();

    void OnStart(engine::Action callback) override;
    void OnIdle(engine::Action callback) override;
    void OnExit(engine::Action callback) override;

private:
    engine::Ref<engine::AudioSource> menuMusic;
};
