#pragma once
// What the game root holds for the subsystems: the scene's UI roots and
// backdrops, the HUD container, the auto-aim target and the switches the
// HUD and the ads read. It is the base of the root component `Game`, which
// adds the start-up and the game states on top; subsystems below the root
// read it here (`GameRoot::Instance()`), so none of them links the root.

#include "core/component_singleton.h"
#include "core/resource_container.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine
class PlayerHudPanel;

class GameRoot : public ComponentSingleton<GameRoot> {
public:
    GameRoot();
    ~GameRoot() override;

    bool ForTelegram = false;
    ResourceContainer<PlayerHudPanel> PlayerHud{"Prefabs/Ui/HUD/PlayerHud"};
    engine::Ref<engine::Canvas> MainCanvas;
    engine::Ref<engine::Camera> UiCamera;
    engine::Ref<engine::GameObject> MainMenuScene;
    engine::Ref<engine::GameObject> CongratulationScene;
    engine::Ref<engine::GameObject> LoadingText;
    bool ShowFps = false;
    float Corrention = 0;
    float TargetSpeed = 1;
    engine::Ref<engine::GameObject> Target;
    bool EnablePositiongElements = false;

    // The HUD's frame-rate buttons; the root decides what a limit means.
    virtual void SetLimitTo30() {}
    virtual void SetLimitTo60() {}

    // The scene's fields, for the root's own reflection.
    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("ForTelegram", &GameRoot::ForTelegram)("MainCanvas", &GameRoot::MainCanvas)("UiCamera", &GameRoot::UiCamera);
        f("MainMenuScene", &GameRoot::MainMenuScene)("CongratulationScene", &GameRoot::CongratulationScene);
        f("LoadingText", &GameRoot::LoadingText)("TargetSpeed", &GameRoot::TargetSpeed)("Target", &GameRoot::Target);
    }
};
