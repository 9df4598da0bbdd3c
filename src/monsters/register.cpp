/*
 * Hands the registrar the concrete component types of the monsters, each under a name spelled like
 * its class. MonsterThrower has no entry of its own: its fields are reflected through the alien,
 * the hatcher and the poltergeist, whose Reflect calls pass through it. A new kind needs a line
 * here.
 */
#include "monsters/register.h"

#include "core/registrar.h"
#include "monsters/big_chicken_bullet_spawner.h"
#include "monsters/boom_candle.h"
#include "monsters/boss_health_bar.h"
#include "monsters/candle_animation.h"
#include "monsters/damage_trigger.h"
#include "monsters/monster_alien.h"
#include "monsters/monster_chicken.h"
#include "monsters/monster_hatcher.h"
#include "monsters/monster_polter.h"
#include "monsters/monster_spawner_final.h"
#include "monsters/one_shot_damage.h"

void RegisterMonsters(Registrar& r) {
    r.Type<MonsterChicken>("MonsterChicken");
    r.Type<BossHealthBar>("BossHealthBar");
    r.Type<BigChickenBulletSpawner>("BigChickenBulletSpawner");
    r.Type<MonsterSpawnerFinal>("MonsterSpawnerFinal");
    r.Type<DamageTrigger>("DamageTrigger");
    r.Type<OneShotDamage>("OneShotDamage");
    r.Type<MonsterHatcher>("MonsterHatcher");
    r.Type<MonsterAlien>("MonsterAlien");
    r.Type<MonsterPolter>("MonsterPolter");
    r.Type<BoomCandle>("BoomCandle");
    r.Type<CandleAnimation>("CandleAnimation");
}
