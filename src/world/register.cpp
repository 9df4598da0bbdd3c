#include "world/register.h"

#include "core/registrar.h"
#include "world/glitch_activator.h"
#include "world/pickup_glow.h"

void RegisterWorld(Registrar& r) {
    r.Type<PickupGlow>("PickupGlow");
    r.Type<GlitchActivator>("GlitchActivator");
}
