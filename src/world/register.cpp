/*
 * Ties the world's component classes to the string names by which level content refers to them.
 * RegisterWorld makes one Type call per class on the registrar it is given and keeps nothing
 * itself. A class left out here has no name from this function, so a new component needs both its
 * include and its line.
 */
#include "world/register.h"

#include "core/registrar.h"
#include "world/cam_raycaster.h"
#include "world/donar_station.h"
#include "world/door_item.h"
#include "world/door_trigger.h"
#include "world/feedback/glitch_activator.h"
#include "world/feedback/pickup_glow.h"
#include "world/inert_components.h"
#include "world/test_state_item.h"
#include "world/info_about_object.h"
#include "world/level_triggers.h"
#include "world/mega_enabler.h"
#include "world/sealed_end.h"
#include "world/pickups.h"
#include "world/switch.h"

void RegisterWorld(Registrar& r) {
    r.Type<PickupGlow>("PickupGlow");
    r.Type<GlitchActivator>("GlitchActivator");
    r.Type<DonarStation>("DonarStation");
    r.Type<InfoAboutObject>("InfoAboutObject");

    // These pickup names are aliases of PickupKind, which makes a separate type for each rule; the
    // string is what gives each one its content name. The bases VitalPickup, AmmoPickup and
    // WeaponPickup are not listed, since they cannot be built without a rule.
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
    // The three key classes only fix the colour; KeyPickup has a protected constructor and is not
    // registered.
    r.Type<RedKey_Item>("RedKey_Item");
    r.Type<BlueKey_Item>("BlueKey_Item");
    r.Type<YellowKey_Item>("YellowKey_Item");
    r.Type<Shotgun_Item>("Shotgun_Item");
    r.Type<Machinegun_Item>("Machinegun_Item");
    // The spelling is part of the name content uses, so it must change in both places or neither.
    r.Type<Riffle_Item>("Riffle_Item");
    r.Type<Plasma_Item>("Plasma_Item");
    r.Type<Teleport_Item>("Teleport_Item");
    r.Type<DeployableWall_Item>("DeployableWall_Item");

    r.Type<Door_Item>("Door_Item");
    r.Type<DoorTrigger>("DoorTrigger");
    r.Type<Switch>("Switch");
    r.Type<DigitalSwitch>("DigitalSwitch");
    r.Type<CamRaycaster>("CamRaycaster");

    r.Type<Death_Trigger>("Death_Trigger");
    r.Type<NextLevel_Trigger>("NextLevel_Trigger");
    r.Type<EndGame_Trigger>("EndGame_Trigger");
    r.Type<EndGameOnDestroy>("EndGameOnDestroy");
    r.Type<SealedEnd>("SealedEnd");
    r.Type<MegaEnabler>("MegaEnabler");
    r.Type<AchieveTrigger>("AchieveTrigger");
    r.Type<ActivateTrigger>("ActivateTrigger");
    r.Type<TweenRotator>("TweenRotator");
    r.Type<TestState_Item>("TestState_Item");
}
