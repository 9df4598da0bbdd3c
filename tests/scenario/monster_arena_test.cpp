// The monster arena played as a player plays it, from an input script: walk
// into each monster's trigger, take its attack, shoot it dead with the
// weapons (a controller's trigger fires, auto-aim helps, auto-fire is off).

#include "../monsters/arena_run.h"
#include "test_room_run.h"

#include "monsters/monster_chicken.h"

#include <string>

using engine::Vec3;
using ArenaRun = monsterstest::ArenaRun<testroom::TestRoomRun>;

namespace {

// Frames of the script: each fight starts where the test stands the player.
constexpr int kChickenFight = 10;
constexpr int kBossFight = 700;
constexpr int kEnd = 1500;

std::string Script() {
    return "0 controller_add\n"
           // The chicken: a few steps into its trigger, then fire at it once it is close.
           "10-40 key_down W\n41 key_up W\n"
           "130 trigger Right 1\n650 trigger Right 0\n"
           // The boss: the rifle, through the gate into the pen, firing until the chick is dead too.
           "700 key_tap 4\n"
           "730-830 key_down W\n831 key_up W\n"
           "840 trigger Right 1\n"
           // The chick runs in under the gun: look down at it.
           "1250 stick Right 0 -0.8\n1275 stick Right 0 0\n"
           "1450 trigger Right 0\n";
}

class MonsterArena : public ::testing::Test {
protected:
    MonsterArena() : arena(Script(), kEnd) {
        Settings::Setting_AutoFire.SetValue(false);
        Settings::Setting_Difficulty.SetValue(1);
    }
    Player& player() { return arena.run.player(); }
    void FramesUntil(int frame) { arena.run.Frames(frame - static_cast<int>(engine::Time::frameCount())); }
    void Vitals(int health, int armor) {
        player().SetArmor(0);
        player().SetHealth(health);
        player().SetArmor(armor);
    }
    MonsterChicken* Chick() {
        for (auto* c : arena.run.world().FindObjectsOfType<MonsterChicken>()) {
            if (c->Name == "MonsterChickenLittle") return c;
        }
        return nullptr;
    }

    ArenaRun arena;
};

TEST_F(MonsterArena, ThePlayerKillsEachKindAndIsHurtByEachKindsAttack) {
    const int remaining = player().remainingMonsters;

    // The chicken bites, and dies.
    FramesUntil(kChickenFight - 2);
    arena.Stand({-9, 0.95f, -14.5f}, {-9, 0.95f, 0});
    Vitals(100, 0);
    auto& chicken = arena.Unit<MonsterChicken>(monsterstest::kChicken);
    FramesUntil(kBossFight - 2);
    EXPECT_LT(player().health(), 100) << "the chicken never bit";
    EXPECT_FALSE(chicken.IsLive()) << "the chicken is still alive with " << chicken.Health;
    EXPECT_EQ(player().remainingMonsters, remaining - 1);

    // The boss fires its volleys and dies, leaving a chick, which bites and dies too.
    arena.Stand({0, 0.95f, 9}, {0, 0.95f, 22});
    Vitals(100, 200);  // as a player comes to a boss: armored
    auto& boss = arena.Unit<MonsterChicken>(monsterstest::kBoss);
    int eggHits = 0;
    int last = player().armor();
    MonsterChicken* chick = nullptr;
    bool chickBit = false;
    while (static_cast<int>(engine::Time::frameCount()) < kEnd - 2) {
        arena.run.Frames(1);
        if (boss.IsLive() && player().armor() < last) ++eggHits;
        if (!chick) chick = Chick();
        if (chick && chick->IsLive() && player().armor() < last) chickBit = true;
        last = player().armor();
    }
    EXPECT_GT(eggHits, 0) << "the boss never hurt the player";
    EXPECT_FALSE(boss.IsLive()) << "the boss is still alive with " << boss.Health;
    ASSERT_NE(chick, nullptr) << "no chick after the boss";
    EXPECT_TRUE(chickBit) << "the chick never bit";
    EXPECT_FALSE(chick->IsLive()) << "the chick is still alive";
    EXPECT_EQ(player().remainingMonsters, remaining - 2);  // the chick is no kill
    EXPECT_GT(player().health(), 0);
    EXPECT_TRUE(arena.run.Problems().empty()) << arena.run.Problems().front();
}

}  // namespace
