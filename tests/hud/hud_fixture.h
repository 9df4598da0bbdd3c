#pragma once
// The real HUD template on the UI fixture's 800 × 600 canvas, over a fresh
// preference store, with the HUD's types registered and tweens running.

#include "core/registrar.h"
#include "hud/player_hud_panel.h"
#include "hud/register.h"
#include "platform/controls/register.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/tween/tween.h"
#include "platform/ui/register.h"
#include "../platform/ui/ui_fixture.h"
#include "../presentation/fresh_settings.h"

class HudFixture : public engine::testing::UiFixture {
protected:
    HudFixture() : settings_(TestFolder("hud-")) {
        engine::Resources::SetRoot(SHOOTER_ASSETS_DIR);
        engine::RegisterUiTypes();
        engine::RegisterControlsTypes();
        Registrar registrar;
        RegisterHud(registrar);
        engine::InstallTweens(world);
        engine::Screen::SetSafeAreaInsets({});
        Frame();  // the canvas covers the screen before the HUD is placed in it
        Spawn();
    }
    ~HudFixture() override { engine::Screen::SetSafeAreaInsets({}); }

    // A HUD made afresh from the template, as a new run of the game makes it.
    void Spawn() {
        if (panel) world.DestroyImmediate(&panel->gameObject());
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::Load("Prefabs/Ui/HUD/PlayerHud"), &canvas->gameObject().transform());
        panel = go ? go->GetComponent<PlayerHudPanel>() : nullptr;
        Frame();
    }
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
    // A UI object of the HUD by its path from the HUD's root.
    engine::GameObject& Find(const char* path) {
        engine::Transform* t = panel->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    engine::Rect ScreenRect(const char* path) { return Find(path).GetComponent<engine::RectTransform>()->worldRect(); }

    engine::log::Capture log;
    PlayerHudPanel* panel = nullptr;

private:
    FreshSettings settings_;
};
