#include "monsters/register.h"

#include "core/registrar.h"
#include "monsters/damage_trigger.h"
#include "monsters/one_shot_damage.h"

void RegisterMonsters(Registrar& r) {
    r.Type<DamageTrigger>("DamageTrigger");
    r.Type<OneShotDamage>("OneShotDamage");
}
