#include "hud/register.h"

#include "hud/long_press_button.h"
#include "hud/player_hud_panel.h"
#include "platform/scene/type_registry.h"

void RegisterHudTypes() {
    engine::TypeRegistry::Register<LongPressButton>("LongPressButton");
    engine::TypeRegistry::Register<PlayerHudPanel>("PlayerHudPanel");
}
