// The spawner in the test room: when it adds monsters, how many it allows,
// and how a spawned monster comes to life.

#include "monster_run.h"

#include "monsters/monster_chicken.h"
#include "monsters/monster_spawner_final.h"
#include "platform/math/random.h"

#include <vector>

using engine::Vec3;
using monsterstest::MonsterRun;
using monsterstest::PlainMonster;

namespace {

class Spawner : public MonsterRun {
protected:
    Spawner() { player().Immortal = true; }  // the spawned keep biting; the test is about their coming

    MonsterSpawnerFinal& Place(const char* monster) {
        engine::GameObject* go = run.world().CreateObject("Spawner");
        go->transform().SetPosition(Body() + Vec3{0, -0.9f, 9});
        auto* s = go->AddComponent<MonsterSpawnerFinal>();
        s->MonsterVariation.push_back(engine::Resources::Load(monster));
        return *s;
    }
    template <class T>
    int Count() {
        int n = 0;
        for (T* m : run.world().FindObjectsOfType<T>()) n += m->IsLive();
        return n;
    }
    // The seconds, from now, at which the number of live `T` went up, over `seconds`.
    template <class T>
    std::vector<float> SpawnTimes(float seconds) {
        std::vector<float> times;
        const float start = engine::Time::time();
        int seen = Count<T>();
        while (engine::Time::time() - start < seconds) {
            Frames(1);
            if (int now = Count<T>(); now > seen) times.push_back(engine::Time::time() - start);
            seen = Count<T>();
        }
        return times;
    }
};

TEST_F(Spawner, TheFirstMonsterComesAfterTenToFourteenSecondsTheNextEveryTwentyThreeToThirtyTwo) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        MonsterSpawnerFinal& spawner = Place("Prefabs/Monsters/Chicken");
        const std::vector<float> times = SpawnTimes<MonsterChicken>(80);
        ASSERT_GE(times.size(), 3u);
        EXPECT_GE(times[0], 10);
        EXPECT_LE(times[0], 14.1f);
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], 23 - 0.05f);
            EXPECT_LE(times[i] - times[i - 1], 32 + 0.05f);
        }
        engine::Destroy(&spawner.gameObject());
        for (MonsterChicken* c : run.world().FindObjectsOfType<MonsterChicken>()) engine::Destroy(&c->gameObject());
        Frames(1);
    }
}

TEST_F(Spawner, MoreThanSixMonstersHoldItBack) {
    std::vector<PlainMonster*> crowd;
    for (int i = 0; i < 7; ++i) crowd.push_back(&MonsterRun::Place(Body() + Vec3{-8.0f + 2 * i, 0, 6}));
    Place("Prefabs/Monsters/Chicken");
    EXPECT_TRUE(SpawnTimes<MonsterChicken>(45).empty());
    crowd.back()->RemoveUnit();  // six are left: the next check spawns
    EXPECT_EQ(SpawnTimes<MonsterChicken>(30).size(), 1u);
}

TEST_F(Spawner, NothingComesWhileThePlayerIsOutOfControl) {
    Place("Prefabs/Monsters/Chicken");
    player().SetEnable(false);
    EXPECT_TRUE(SpawnTimes<MonsterChicken>(45).empty());
}

TEST_F(Spawner, ASpawnedMonsterWaitsThreeSecondsThenAppearsOnceAndFights) {
    MonsterSpawnerFinal& spawner = Place("Prefabs/Test/Plain");
    ASSERT_TRUE(Until([&] { return Count<PlainMonster>() == 1; }, 15 * 60));
    PlainMonster* m = run.world().FindObjectOfType<PlainMonster>();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->isActive);
    EXPECT_GE(m->Id, 100000000);  // a fresh id, not the template's
    EXPECT_LT(Vec3::Distance(m->transform().position(), spawner.transform().position() + Vec3{1, 1, 0}), 0.01f);
    Seconds(2.8f);
    EXPECT_FALSE(m->isActive);
    Seconds(0.3f);
    EXPECT_TRUE(m->isActive);
    EXPECT_EQ(m->appearances, 1);
    EXPECT_TRUE(m->canGetDamage);
}

TEST_F(Spawner, ASpawnedChickenAppearsAtOnceAndOnlyOnce) {
    Settings::Setting_Difficulty.SetValue(2);
    Place("Prefabs/Monsters/Chicken");
    ASSERT_TRUE(Until([&] { return Count<MonsterChicken>() == 1; }, 15 * 60));
    MonsterChicken* c = run.world().FindObjectOfType<MonsterChicken>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isActive);
    const int corrected = c->Health;
    Seconds(3.2f);
    EXPECT_EQ(c->Health, corrected);  // the correction is not applied again when the spawner creates it
    EXPECT_EQ(Sounds("ChickenCluck"), 0);  // one appear sound, long done
}

}  // namespace
