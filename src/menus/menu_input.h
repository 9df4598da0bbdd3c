#pragma once
// Keys and game controllers in the menus. On the panel that listens (the one
// enabled last, so a dialog over a menu takes the keys until it closes):
// Up/Down (arrows, W/S, D-pad, left stick) walk its selector, Enter
// or A press the highlighted button (Space belongs to the HUD layout
// editor), Escape, Backspace or B press its Back
// button, and Left/Right (A/D, D-pad, stick) step a highlighted slider for
// as long as they are held, or press the panel's own Left/Right buttons.
// The selector's entries run top to bottom; NextButton walks up the list.

#include "menus/switch_menu_selector.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"

#include <cstdint>

class MenuInput : public engine::Component {
public:
    engine::Ref<SwitchMenuSelector> selector;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> RightButton;

    static void Reflect(engine::Fields<MenuInput>& f) {
        f("selector", &MenuInput::selector)("BackButton", &MenuInput::BackButton);
        f("LeftButton", &MenuInput::LeftButton)("RightButton", &MenuInput::RightButton);
    }

    // The panel that takes the keys now, or null.
    static MenuInput* Listening();
    // A panel pressed a button for a key in this frame (that key is used up).
    static bool PressedThisFrame();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(engine::Button* button);
    uint64_t enabledFrame = 0;
    float stickY = 0;  // last frame's, for the stick's edges
    float stickX = 0;
};
