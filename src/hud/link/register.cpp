/*
 * Registers two components under their type names and installs the link behind the HUD's buttons.
 */
#include "hud/link/register.h"

#include "core/registrar.h"
#include "hud/link/background_pause.h"
#include "hud/link/input_combo.h"
#include "hud/link/running_hud_link.h"

void RegisterHudLink(Registrar& r) {
    r.Type<InputCombo>("InputCombo");
    r.Type<BackgroundPause>("BackgroundPause");
    RunningHudLink::Install();
}
