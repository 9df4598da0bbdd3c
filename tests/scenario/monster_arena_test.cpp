// The monster arena played as a player plays it, from an input script: walk
// into each monster's trigger, take its attack, shoot it dead with the
// weapons (a controller's trigger fires, auto-aim helps, auto-fire is off).

#include "../monsters/arena_run.h"
#include "test_room_run.h"

#include "monsters/monster_chicken.h"
#include "platform/render/camera.h"

#include <string>

using engine::Vec3;
using ArenaRun = monsterstest::ArenaRun<testroom::TestRoomRun>;

namespace {

// Frames of the script: each fight starts where the test stands the player.
constexpr int kChickenFight = 10;
constexpr int kBossFight = 700;
constexpr int kKindsFights = 1500;  // then the hatcher, the alien, the poltergeist and the candle
constexpr int kKindFight = 600;     // frames each
constexpr int kEnd = kKindsFights + 4 * kKindFight;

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
           "1450 trigger Right 0\n"
           // The four kinds, one after another, still with the rifle: fire while facing each.
           // The four kinds, one after another, still with the rifle: a few steps into the
           // kind's trigger, then fire while facing it.
           "1502-1520 key_down W\n1521 key_up W\n1640 trigger Right 1\n2060 trigger Right 0\n"
           "2102-2120 key_down W\n2121 key_up W\n2130 trigger Right 1\n2660 trigger Right 0\n"
           "2702-2720 key_down W\n2721 key_up W\n2730 trigger Right 1\n3260 trigger Right 0\n"
           "3302-3320 key_down W\n3321 key_up W\n3390 trigger Right 1\n3860 trigger Right 0\n";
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
    // Turns the body and the view toward `target`, as a player keeps a monster in the crosshair.
    void Face(Vec3 target) {
        engine::Transform& eye = engine::Camera::main()->transform();
        const Vec3 e = engine::Quat::LookRotation((target - eye.position()).Normalized()).EulerAngles();
        arena.run.body().SetRotation(engine::Quat::Euler(0, e.y, 0));
        eye.SetRotation(engine::Quat::Euler(e.x, e.y, 0));
    }
    // Stands before the kind's trigger and fights it until `until`: whether it hurt the player.
    bool FightKind(int unit, Vec3 stand, int until) {
        arena.Stand(stand, arena.Unit(unit).transform().position());
        Vitals(100, 0);
        Monster& m = arena.Unit(unit);
        bool hurt = false;
        while (static_cast<int>(engine::Time::frameCount()) < until - 2) {
            const int health = player().health();
            if (m.IsLive()) Face(m.transform().position());
            arena.run.Frames(1);
            hurt = hurt || player().health() < health;  // its projectiles may land after it died
            if (player().health() < 40) Vitals(100, 0);  // a medkit between hits: the fight is the point
        }
        return hurt;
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
    while (static_cast<int>(engine::Time::frameCount()) < kKindsFights - 2) {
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

    // The four kinds, each woken by its trigger: each hurts the player and is shot dead.
    struct Kind {
        const char* name;
        int unit;
        Vec3 stand;  // a step before its trigger
    } kinds[] = {{"hatcher", monsterstest::kHatcher, {7, 0.95f, -11.5f}},
                 {"alien", monsterstest::kAlien, {2.5f, 0.95f, -15.3f}},
                 {"poltergeist", monsterstest::kPoltergeist, {-8.5f, 0.95f, -1.5f}},
                 {"candle", monsterstest::kCandle, {0, 0.95f, -1.5f}}};
    int fight = 0;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        Monster& m = arena.Unit(k.unit);
        const bool hurt = FightKind(k.unit, k.stand, kKindsFights + ++fight * kKindFight);
        EXPECT_TRUE(hurt) << k.name << " never hurt the player";
        EXPECT_FALSE(m.IsLive()) << k.name << " is still alive with " << m.Health;
        EXPECT_EQ(player().remainingMonsters, remaining - 2 - fight);
    }
    EXPECT_TRUE(arena.run.Problems().empty()) << arena.run.Problems().front();
}

}  // namespace
