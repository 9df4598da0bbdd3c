/*
 * Makes the HUD's component types known to the registrar, each under a string spelled exactly like
 * its class, so a type missing from this list or spelled differently cannot be found by that name
 * through the registrar.
 */
#include "hud/register.h"

#include "core/registrar.h"
#include "hud/display_panels.h"
#include "hud/drag_joystick.h"
#include "hud/key_mapper.h"
#include "hud/long_press_button.h"
#include "hud/player_hud_panel.h"
#include "hud/safe_area_panel.h"
#include "hud/touch_pad.h"
#include "hud/ui_position_element.h"

void RegisterHud(Registrar& r) {
    r.Type<LongPressButton>("LongPressButton");
    r.Type<PlayerHudPanel>("PlayerHudPanel");
    r.Type<UiPositionElement>("UiPositionElement");
    r.Type<TouchPad>("TouchPad");
    r.Type<DragJoystick>("DragJoystick");
    r.Type<SafeAreaPanel>("SafeAreaPanel");
    r.Type<Keycards_Panel>("Keycards_Panel");
    r.Type<NotificationPanel>("NotificationPanel");
    r.Type<KeyMapper>("KeyMapper");
}
