/*
 * Ties the player-side component types to name strings in the registrar it is given.
 */
#include "player/register.h"

#include "core/registrar.h"
#include "player/blood_damage_panel.h"
#include "player/crosshire.h"
#include "player/damage_direction_indicator.h"
#include "player/fall_rescue.h"
#include "player/gms_player.h"
#include "player/jump_detector.h"

void RegisterPlayer(Registrar& r) {
    // The name is a separate literal, so renaming a class does not change it.
    r.Type<BloodDamage_Panel>("BloodDamage_Panel");
    r.Type<Crosshire>("Crosshire");
    r.Type<DamageDirectionIndicator>("DamageDirectionIndicator");
    r.Type<FallRescue>("FallRescue");
    r.Type<GMSPlayer>("GMSPlayer");
    r.Type<JumpDetector>("JumpDetector");
}
