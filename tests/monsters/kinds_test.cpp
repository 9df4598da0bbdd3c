// What every kind's template brings along, one case per kind: a hit flashes
// the body (the animator's HURT), and death leaves the kind's own effect.

#include "kind_run.h"

#include "monsters/boom_candle.h"
#include "monsters/monster_alien.h"
#include "monsters/monster_hatcher.h"
#include "monsters/monster_polter.h"

#include <functional>

using engine::Vec3;
using monsterstest::KindRun;

namespace {

// Runs four monster kinds through one sequence in the same room: the template appears nine units
// along z from the player's body, takes a small hit, is checked for the animator's hurt state,
// then takes a killing hit and is checked for its own effect. The kinds differ only in the table
// row, so another kind needs just a type, a template path and an effect path.
class Kinds : public KindRun {
protected:
    template <class T>
    Monster& Appear(const char* path) {
        return AppearedKind<T>(path, Body() + Vec3{0, 0, 9});
    }
};

TEST_F(Kinds, AHitFlashesTheBodyAndDeathLeavesTheKindsEffect) {
    struct Case {
        const char* kind;
        // Returns the base type so that different kinds fit in one table. Nothing is placed until
        // the call, so each monster appears in its own turn.
        std::function<Monster&()> appear;
        const char* deathEffect;
    } cases[] = {
        {"hatcher", [&]() -> Monster& { return Appear<MonsterHatcher>("Prefabs/Monsters/MonsterHatcher"); },
         "Prefabs/Effects/Monsters/HatcherDeath"},
        {"alien", [&]() -> Monster& { return Appear<MonsterAlien>("Prefabs/Monsters/MonsterAlien"); },
         "Prefabs/Effects/Monsters/AlienDeath"},
        {"poltergeist", [&]() -> Monster& { return Appear<MonsterPolter>("Prefabs/Monsters/MonsterPolter"); },
         "Prefabs/Effects/Monsters/PolterDeath"},
        {"candle", [&]() -> Monster& { return Appear<BoomCandle>("Prefabs/Monsters/BoomCandle"); },
         "Prefabs/Effects/Monsters/CandleExplosion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Monster& m = c.appear();
        Frames(2);
        m.ApplyDamage(1);
        Frames(1);
        EXPECT_TRUE(m.animator->IsInState("Hurt")) << m.animator->currentState();
        Seconds(0.5f);
        EXPECT_FALSE(m.animator->IsInState("Hurt"));
        // Damage equal to the health left brings it to 0, which already kills. The effect is
        // counted without running a frame, so it has to be spawned inside this call.
        m.ApplyDamage(m.Health);
        EXPECT_EQ(Active(c.deathEffect), 1);
        Seconds(2.1f);
    }
}

}  // namespace
