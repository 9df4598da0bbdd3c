#include "world/register.h"

#include "world/glitch_activator.h"
#include "world/pickup_glow.h"

void RegisterWorldTypes() {
    engine::TypeRegistry::Register<PickupGlow>("PickupGlow");
    engine::TypeRegistry::Register<GlitchActivator>("GlitchActivator");
}
