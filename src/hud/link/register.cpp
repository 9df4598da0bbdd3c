#include "hud/link/register.h"

#include "core/registrar.h"
#include "hud/link/input_combo.h"
#include "hud/link/pause_keys.h"
#include "hud/link/running_hud_link.h"

void RegisterHudLink(Registrar& r) {
    r.Type<InputCombo>("InputCombo");
    r.Type<PauseKeys>("PauseKeys");
    RunningHudLink::Install();
}
