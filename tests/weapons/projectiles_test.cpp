// Projectiles and impacts in the test room, fired by the real weapons.

#include "weapons/impact_manager.h"
#include "weapons/move_bullet.h"
#include "pools/pool_manager.h"
#include "weapons/teleport_bullet.h"
#include "weapons_run.h"

using engine::Vec3;
using weaponstest::WeaponsRun;

namespace {

// Checks how bolts fly, hit, pause, get reused and die, and how hit effects come and go, by
// stepping a running room and reading the state it leaves. Most tests fire a weapon or spawn from
// the default pool, pick up the live instance, advance frames until it goes inactive, then compare
// health, ammunition, active effects, sounds or the player's position. Pooled objects outlive
// their use, so "gone" mostly means inactive, and a repeated pointer means reuse. A spawned
// teleport bolt needs its target point set before the next frame runs.
constexpr const char* kPlasma = "Prefabs/Bullets/PlasmaBullet";
constexpr const char* kPolter = "Prefabs/Bullets/PolterBullet";

// The run is a member, and gtest builds a new fixture for each test, so every test begins with its
// own room and player.
class Projectiles : public ::testing::Test {
protected:
    // The live bolt of a template, or null.
    engine::GameObject* Flying(const char* templatePath) {
        // The pool's list also holds instances that are put away, so the active flag picks out the
        // one in flight. With several in flight, the first in the list is returned.
        for (engine::GameObject* go : PoolManager::Instance()->PoolDefault->Instances(engine::Resources::Load(templatePath))) {
            if (go && go->activeSelf()) return go;
        }
        return nullptr;
    }
    // Returned by value, so a position saved before a shot stays the starting point after a
    // teleport moves the player.
    Vec3 Body() { return w.run.body().position(); }

    WeaponsRun w;
};

TEST_F(Projectiles, TheWarmedBoltsLeaveNoEffectAtTheOriginWhenALevelStarts) {
    for (const char* effect : {"Prefabs/Effects/Weapon/TeleportFizzle", "Prefabs/Effects/Weapon/PlasmaBurst"}) {
        EXPECT_EQ(w.Active(effect), 0) << effect;
    }
    // Without this check the next one would prove nothing: an empty pool has no flying bolt
    // either.
    ASSERT_NE(PoolManager::Instance()->PoolDefault->Instances(engine::Resources::Load(kPolter)).size(), 0u);
    EXPECT_FALSE(Flying(kPolter));
}

TEST_F(Projectiles, APlasmaBoltHurtsOnceBurstsTwiceAndReturnsToThePool) {
    Weapon& plasma = w.weapon(5);
    w.Draw(plasma);
    MonoUnit& target = w.Target(w.Ahead(5), {2, 2, 1});
    w.Frames(1);
    plasma.Shoot();
    engine::GameObject* bolt = Flying(kPlasma);
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->GetComponent<MoveBullet>()->Damage, 17);
    EXPECT_EQ(plasma.currentAmmo, 49);
    // The bolt goes inactive when it returns to the pool, so the pointer can still be read here
    // and compared after the next shot.
    ASSERT_TRUE(w.Until([&] { return !bolt->activeSelf(); }, 60));
    EXPECT_EQ(target.Health, 83);
    EXPECT_EQ(w.Active("Prefabs/Effects/Weapon/PlasmaBurst"), 2);
    EXPECT_EQ(w.Active("Prefabs/Effects/Weapon/Blood1"), 1);
    EXPECT_EQ(w.Sounds("MonsterHit"), 1);
    // Further frames would expose a second hit: one hit of 17 leaves 83, two would leave 66.
    w.Frames(10);
    EXPECT_EQ(target.Health, 83);

    plasma.Shoot();  // the same bolt flies again
    w.Frames(1);
    EXPECT_EQ(Flying(kPlasma), bolt);
}

TEST_F(Projectiles, FlyingBoltsWaitWhileThePlayerIsOutOfControl) {
    Weapon& plasma = w.weapon(5);
    w.Draw(plasma);
    w.Aim(w.Ahead(20));
    plasma.Shoot();
    w.Frames(2);
    engine::GameObject* bolt = Flying(kPlasma);
    ASSERT_NE(bolt, nullptr);
    w.run.player().SetEnable(false);
    // Taken after control is switched off; the exact comparison below allows no drift at all over
    // 20 frames.
    const Vec3 stopped = bolt->transform().position();
    w.Frames(20);
    EXPECT_EQ(bolt->transform().position(), stopped);
    w.run.player().SetEnable(true);
    w.Frames(2);
    EXPECT_GT(bolt->transform().position().z, stopped.z + 0.5f);
}

TEST_F(Projectiles, ASpawnedProjectileRunsOrWaitsAsThePlayerIsNowNotAsWhenPutAway) {
    struct Case {
        const char* templatePath;
        bool controlWhenPutAway;
        bool controlAtSpawn;
    };
    // In each case the two states differ, so a projectile that kept the state from when it was put
    // away would fail all four.
    const Case cases[] = {
        {kPlasma, false, true}, {kPlasma, true, false}, {kPolter, false, true}, {kPolter, true, false}};
    Pool& pool = *PoolManager::Instance()->PoolDefault;
    Player& player = w.run.player();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templatePath) + (c.controlAtSpawn ? " spawned in control" : " spawned out of control"));
        const auto prefab = engine::Resources::Load(c.templatePath);
        const auto spawn = [&] {
            engine::GameObject* go = pool.Spawn(prefab, Body() + Vec3{0, 1, 0}, engine::Quat::Identity());
            // The target lies 1000 units off, so the teleport bolt can't arrive and go inactive
            // during the frames in which its flight is measured.
            if (auto* teleport = go->GetComponent<TeleportBullet>()) teleport->rayPoint = Body() + Vec3{0, 0, 1000};
            return go;
        };
        engine::GameObject* first = spawn();
        w.Frames(2);
        player.SetEnable(c.controlWhenPutAway);
        w.Frames(1);
        pool.Release(first);
        // Control changes while the instance is in the pool, between release and respawn, so only
        // a look at the player's present state gives the right answer.
        player.SetEnable(c.controlAtSpawn);
        engine::GameObject* again = spawn();
        EXPECT_EQ(again, first);  // the same instance, reused
        const Vec3 start = again->transform().position();
        w.Frames(5);
        const float flown = Vec3::Distance(again->transform().position(), start);
        if (c.controlAtSpawn) EXPECT_GT(flown, 0.5f);
        else EXPECT_EQ(flown, 0);
        // Control is given back before the next case, whose first spawn would otherwise start
        // under this case's setting.
        player.SetEnable(true);
        pool.Release(again);
    }
}

TEST_F(Projectiles, AMonsterProjectileHurtsThePlayerThroughTheArmor) {
    Player& player = w.run.player();
    player.SetArmor(0);
    player.SetHealth(100);
    player.SetArmor(50);
    engine::GameObject* ball = w.run.world().CreateObject("Spit");
    ball->SetLayer(engine::Layers::NameToLayer("EnemyBullet"));
    ball->transform().SetPosition(Body() + Vec3{0, 0, 3});
    ball->transform().LookAt(Body());
    ball->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* move = ball->AddComponent<MoveBullet>();
    move->PlayerDamage = true;
    move->EnemyDamage = false;
    move->Damage = 20;
    // This ball is built by hand and not taken from the pool, so the end of its flight is read
    // from the flag and not from the object going inactive.
    ASSERT_TRUE(w.Until([&] { return !move->isInit; }, 120));
    // Of 20 damage the armor loses all 20 (50 to 30) and health loses half as much (100 to 90).
    EXPECT_EQ(player.armor(), 30);
    EXPECT_EQ(player.health(), 90);
}

TEST_F(Projectiles, TheTeleportLandsOneAndAHalfUnitsBeforeTheAimedPoint) {
    Weapon& polter = w.weapon(6);
    w.Draw(polter);
    w.Frames(1);
    const Vec3 wall{0, w.eye().position().y, 12};  // the north wall's face
    const Vec3 from = Body();
    polter.Shoot();
    EXPECT_EQ(polter.currentAmmo, 49);
    EXPECT_EQ(w.Sounds("TeleportShoot"), 1);
    engine::GameObject* bolt = Flying(kPolter);
    ASSERT_NE(bolt, nullptr);
    ASSERT_TRUE(w.Until([&] { return !bolt->activeSelf(); }, 120));
    // Steps back from the wall towards the start, giving a z near 10.5. The wall point is at eye
    // height and the start at body height, so the line slants a little, hence the looser tolerance
    // in z.
    const Vec3 landing = Vec3::MoveTowards(wall, from, 1.5f);
    EXPECT_NEAR(Body().z, landing.z, 0.15f);
    EXPECT_NEAR(Body().x, landing.x, 0.05f);
    EXPECT_EQ(w.Sounds("TeleportBulletHit"), 1);
    EXPECT_EQ(w.Active("Prefabs/Effects/Weapon/TeleportArrival"), 1);
}

TEST_F(Projectiles, ATeleportToANearPointTriggersAtOnceAndLeavesACloseBodyWhereItIs) {
    const Vec3 from = Body();
    engine::GameObject* bolt =
        PoolManager::Instance()->PoolDefault->Spawn(engine::Resources::Load(kPolter), from, engine::Quat::Identity());
    ASSERT_NE(bolt, nullptr);
    // The point is 1 unit away, less than the 1.5 units a teleport stops short by, so there is no
    // room to move and the body is expected where it stood.
    bolt->GetComponent<TeleportBullet>()->rayPoint = from + Vec3{0, 0, 1};
    w.Frames(1);
    EXPECT_FALSE(bolt->activeSelf());
    EXPECT_NEAR(Vec3::Distance(Body(), from), 0, 0.05f);
}

TEST_F(Projectiles, ATeleportOnALongFrameDoesNotFlyPastTheAimedPoint) {
    const Vec3 from = Body();
    engine::GameObject* bolt =
        PoolManager::Instance()->PoolDefault->Spawn(engine::Resources::Load(kPolter), from, engine::Quat::Identity());
    ASSERT_NE(bolt, nullptr);
    const Vec3 aim = from + Vec3{0, 0, 5};
    bolt->GetComponent<TeleportBullet>()->rayPoint = aim;
    w.run.world().Step(0.3f);  // a hitch: about ten units in one step, past the point and its reach
    EXPECT_FALSE(bolt->activeSelf());
    // With the point 5 units ahead, the body should end 3.5 units from its start, however far the
    // single step could have carried the bolt.
    EXPECT_NEAR(Vec3::Distance(Body(), Vec3::MoveTowards(aim, from, 1.5f)), 0, 0.05f);
}

TEST_F(Projectiles, TheyAreDestroyedWithThePlayer) {
    Weapon& plasma = w.weapon(5);
    w.Draw(plasma);
    w.Aim(w.Ahead(20));
    plasma.Shoot();
    // A Ref tests false once its object is destroyed; a raw pointer would stay non-null and
    // couldn't show it.
    engine::Ref<engine::GameObject> bolt = Flying(kPlasma);
    ASSERT_TRUE(bolt);
    w.run.player().OnPlayerRemoved.Invoke();
    w.Frames(1);
    EXPECT_FALSE(bolt);
}

TEST_F(Projectiles, ImpactsAreBloodOnEnemiesDustElsewhereAndComeBackAfterTwoSeconds) {
    MonoUnit& enemy = w.Target(w.Ahead(5));
    engine::GameObject& crate = w.Box(w.Ahead(3));
    ImpactManager::SpawnInpact(enemy.gameObject(), w.Ahead(4.5f));
    ImpactManager::SpawnInpact(crate, w.Ahead(2.5f));
    EXPECT_EQ(w.Active("Prefabs/Effects/Weapon/Blood1"), 1);
    EXPECT_EQ(w.Active("Prefabs/Effects/Weapon/ImpactMobile"), 1);
    // 1.9 seconds and then 0.2 more put the two checks on either side of the two-second mark.
    w.Seconds(1.9f);
    EXPECT_EQ(w.Active("Prefabs/Effects/Weapon/ImpactMobile"), 1);
    w.Seconds(0.2f);
    EXPECT_EQ(w.Active("Prefabs/Effects/Weapon/ImpactMobile"), 0);
    ImpactManager::SpawnInpact(crate, w.Ahead(2.5f));
    // The list counts inactive instances too, so a size of 1 after two dust impacts means the
    // second took the first one's instance.
    auto dust = PoolManager::Instance()->PoolDefault->Instances(engine::Resources::Load("Prefabs/Effects/Weapon/ImpactMobile"));
    EXPECT_EQ(dust.size(), 1u);  // reused, not duplicated
}

}  // namespace
