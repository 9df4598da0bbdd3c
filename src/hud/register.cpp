#include "hud/register.h"

#include "core/registrar.h"
#include "hud/long_press_button.h"
#include "hud/player_hud_panel.h"

void RegisterHud(Registrar& r) {
    r.Type<LongPressButton>("LongPressButton");
    r.Type<PlayerHudPanel>("PlayerHudPanel");
}
