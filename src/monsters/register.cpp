#include "monsters/register.h"

#include "core/registrar.h"
#include "monsters/boom_candle.h"
#include "monsters/candle_animation.h"
#include "monsters/damage_trigger.h"
#include "monsters/monster_alien.h"
#include "monsters/monster_hatcher.h"
#include "monsters/monster_polter.h"
#include "monsters/one_shot_damage.h"

void RegisterMonsters(Registrar& r) {
    r.Type<DamageTrigger>("DamageTrigger");
    r.Type<OneShotDamage>("OneShotDamage");
    r.Type<MonsterHatcher>("MonsterHatcher");
    r.Type<MonsterAlien>("MonsterAlien");
    r.Type<MonsterPolter>("MonsterPolter");
    r.Type<BoomCandle>("BoomCandle");
    r.Type<CandleAnimation>("CandleAnimation");
}
