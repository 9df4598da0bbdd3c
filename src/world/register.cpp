#include "world/register.h"

#include "core/registrar.h"
#include "world/donar_station.h"
#include "world/feedback/glitch_activator.h"
#include "world/feedback/pickup_glow.h"
#include "world/info_about_object.h"
#include "world/pickups.h"

void RegisterWorld(Registrar& r) {
    r.Type<PickupGlow>("PickupGlow");
    r.Type<GlitchActivator>("GlitchActivator");
    r.Type<DonarStation>("DonarStation");
    r.Type<InfoAboutObject>("InfoAboutObject");

    r.Type<MinHealth_Item>("MinHealth_Item");
    r.Type<MaxHealth_Item>("MaxHealth_Item");
    r.Type<MegaHealth_Item>("MegaHealth_Item");
    r.Type<OneHealth>("OneHealth");
    r.Type<MinArmor_Item>("MinArmor_Item");
    r.Type<MaxArmor_Item>("MaxArmor_Item");
    r.Type<OneArmor>("OneArmor");
    r.Type<Pistol_Ammo>("Pistol_Ammo");
    r.Type<Shotgun_Ammo>("Shotgun_Ammo");
    r.Type<Machinegun_Ammo>("Machinegun_Ammo");
    r.Type<Riffle_Ammo>("Riffle_Ammo");
    r.Type<Plasma_Ammo>("Plasma_Ammo");
    r.Type<Teleport_Ammo>("Teleport_Ammo");
    r.Type<Immortal_Item>("Immortal_Item");
    r.Type<RedKey_Item>("RedKey_Item");
    r.Type<BlueKey_Item>("BlueKey_Item");
    r.Type<YellowKey_Item>("YellowKey_Item");
    r.Type<Shotgun_Item>("Shotgun_Item");
    r.Type<Machinegun_Item>("Machinegun_Item");
    r.Type<Riffle_Item>("Riffle_Item");
    r.Type<Plasma_Item>("Plasma_Item");
    r.Type<Teleport_Item>("Teleport_Item");
    r.Type<DeployableWall_Item>("DeployableWall_Item");
}
