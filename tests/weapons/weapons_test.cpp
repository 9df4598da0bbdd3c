// The six weapons and their manager on the real body in the test room.

#include "weapons_run.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "player/crosshire.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Vec3;
using weaponstest::kFrame;
using weaponstest::WeaponsRun;

namespace {

// Plays the weapons by holding the trigger or calling them directly, steps frames, then reads
// ammunition, health, pooled effects, sounds and the HUD. The fixture is built anew for each
// TEST_F, which therefore starts with the pistol up, automatic fire off and 50 rounds in each
// weapon. Tests that need another weapon in hand draw it first, because a change takes frames and
// is refused during recoil. Time is counted in frames of 1/60 s and sounds count only while they
// last, so the number of frames between steps matters.
class WeaponPlay : public ::testing::Test {
protected:
    WeaponsRun w;
};

// Shots are found by watching the ammunition drop from one frame to the next while the trigger
// stays down. Three shots from ten rounds leave the 7 that the HUD must show at the end.
TEST_F(WeaponPlay, EachShootsAtItsPaceAndSpendsOneRoundAShot) {
    const struct {
        int number;
        const char* name;
        int damage;
        float interval;
    } cases[] = {{1, "Pistol", 13, 0.25f},    {2, "Shotgun", 5, 0.45f},   {3, "Machinegun", 8, 0.1f},
                 {4, "Riffle", 65, 0.8f},     {5, "Plasmagun", 17, 0.15f}, {6, "Poltergun", 0, 0.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Weapon& weapon = w.weapon(c.number);
        EXPECT_EQ(weapon.WeaponNumber, c.number);  // its name came from the start record (Unnamed)
        EXPECT_EQ(weapon.Damage, c.damage);
        w.Draw(weapon);
        w.Aim(w.Ahead(20));  // the far wall: every weapon has something to aim at
        weapon.currentAmmo = 10;

        std::vector<int> shots;  // frames at which a round went
        w.HoldTrigger(true);
        // The limit of 150 frames is 2.5 s. The slowest weapon, at 0.8 s a shot, needs 1.6 s from
        // its first shot to its third, so the limit is reached only when a weapon fails to fire.
        for (int frame = 0; frame < 150 && shots.size() < 3; ++frame) {
            const int before = weapon.currentAmmo;
            w.Frames(1);
            if (weapon.currentAmmo != before) {
                EXPECT_EQ(weapon.currentAmmo, before - 1);
                shots.push_back(frame);
            }
        }
        // Released before the next case, whose Draw waits for the recoil to end and would
        // otherwise run with the trigger still held.
        w.HoldTrigger(false);
        ASSERT_EQ(shots.size(), 3u);
        for (size_t i = 1; i < shots.size(); ++i) {
            // For the pistol, 0.25 s is 15 frames, so a gap of 15 or 16 frames passes and 14 or 17
            // fails. The extra 1e-3 only absorbs float rounding.
            const float gap = static_cast<float>(shots[i] - shots[i - 1]) * kFrame;
            EXPECT_GE(gap, c.interval - 1e-3f);
            EXPECT_LE(gap, c.interval + kFrame + 1e-3f);  // the manager looks once a frame
        }
        EXPECT_EQ(w.run.hud().Ammo->text(), "7");
    }
}

// Shoot is called without the trigger and its effects are read before another frame runs, so
// damage, blood and sound must all come within the call. The pistol's 13 damage takes the target
// from 100 to 87.
TEST_F(WeaponPlay, AHitscanShotHurtsAndSplashes) {
    MonoUnit& target = w.Target(w.Ahead(4));
    w.Frames(1);
    w.weapon(1).Shoot();
    EXPECT_EQ(target.Health, 87);
    EXPECT_EQ(w.Sounds("MonsterHit"), 1);
    EXPECT_EQ(w.Sounds("PistolShoot"), 1);
    EXPECT_EQ(w.Active("Prefabs/Effects/Weapon/Blood1"), 1);
    EXPECT_TRUE(w.weapon(1).muzzleFlash->activeSelf());  // for a moment
    // The crosshair's hit markers flash for a tenth of a second.
    Crosshire& crosshair = *w.run.player().CrosshireComp;
    // An empty list would let both marker loops pass without checking anything.
    ASSERT_FALSE(crosshair.CrossHireHitObjects.empty());
    for (auto& marker : crosshair.CrossHireHitObjects) EXPECT_TRUE(marker->activeSelf());
    // Six frames are 0.1 s, enough for the muzzle flash. The markers are checked after eight,
    // about 0.13 s, to be clear of their tenth of a second.
    w.Frames(6);
    EXPECT_FALSE(w.weapon(1).muzzleFlash->activeSelf());
    w.Frames(2);
    for (auto& marker : crosshair.CrossHireHitObjects) EXPECT_FALSE(marker->activeSelf());
}

TEST_F(WeaponPlay, AShotPassesThroughPickupsAndPushesWhatHasARigidBody) {
    // The crate's body has no gravity, so the shot alone gives it speed, and the speed is along z
    // because the player faces +z.
    engine::GameObject& crate = w.Box(w.Ahead(3), "Default", true);
    w.Box(w.Ahead(1.5f), "Pickup");
    w.Frames(1);
    w.weapon(1).Shoot();
    EXPECT_NEAR(crate.GetComponent<engine::Rigidbody>()->velocity().z, 25, 1e-3f);  // an impulse of 25 on 1 kg
    EXPECT_EQ(w.Active("Prefabs/Effects/Weapon/ImpactMobile"), 1);  // dust: a crate is no enemy
    EXPECT_EQ(w.Active("Prefabs/Effects/Weapon/Blood1"), 0);
}

// Six pellets of 5 damage take 30 from 100 health. Each pellet leaves its own blood, while the
// round and the hit sound are counted once for the whole shot.
TEST_F(WeaponPlay, AShotgunRoundIsSixPelletsWithOneHitSound) {
    Weapon& shotgun = w.weapon(2);
    w.Draw(shotgun);
    // Two metres wide and close to the eye, so that the spread cannot carry a pellet past it.
    MonoUnit& target = w.Target(w.Ahead(1.5f), {2, 2, 1});
    w.Frames(1);
    shotgun.currentAmmo = 4;
    shotgun.Shoot();
    EXPECT_EQ(target.Health, 70);  // point blank: all six hit
    EXPECT_EQ(shotgun.currentAmmo, 3);
    EXPECT_EQ(w.Sounds("MonsterHit"), 1);
    EXPECT_EQ(w.Active("Prefabs/Effects/Weapon/Blood1"), 6);
}

TEST_F(WeaponPlay, TheTeleportGunAimedAtTheSkyDoesNotFire) {
    Weapon& polter = w.weapon(6);
    w.Draw(polter);
    // With a single round, a shot that went off would leave 0.
    polter.currentAmmo = 1;
    // The small z keeps the direction just off vertical, so that it still has a heading to turn
    // the body to.
    w.Aim(w.eye().position() + Vec3{0, 100, 0.01f});
    w.Frames(1);
    polter.Shoot();
    w.Frames(1);
    EXPECT_EQ(polter.currentAmmo, 1);
    EXPECT_FALSE(polter.isShooting);
    EXPECT_EQ(w.Sounds("TeleportShoot"), 0);
    EXPECT_EQ(w.Active("Prefabs/Bullets/PolterBullet"), 0);
}

TEST_F(WeaponPlay, AnEmptyWeaponClicksOncePerTriggerHold) {
    w.weapon(1).currentAmmo = 0;
    w.HoldTrigger(true);
    w.Frames(10);
    EXPECT_EQ(w.Sounds("EmptyWeapon"), 1);
    w.HoldTrigger(false);
    // One frame with the trigger up is enough to end the hold, so the next press may click again.
    w.Frames(1);
    w.HoldTrigger(true);
    w.Frames(10);
    EXPECT_EQ(w.Sounds("EmptyWeapon"), 2);
    EXPECT_EQ(w.Sounds("PistolShoot"), 0);
}

// A refused request is discarded and not kept for later: after 0.4 s the pistol is still in hand,
// and after the raise it is the shotgun that is up, not the machine gun.
TEST_F(WeaponPlay, SwitchingIsRefusedWhileRecoilingOrRaising) {
    Weapons::WeaponManager& m = w.manager();
    Weapon& pistol = w.weapon(1);
    pistol.Shoot();
    m.SetCurrentWeapon(&w.weapon(2));  // recoiling: dropped
    EXPECT_FALSE(m.isAnim);
    w.Seconds(0.4f);
    EXPECT_EQ(m.currentWeapon(), &pistol);

    m.SetCurrentWeapon(&w.weapon(2));
    EXPECT_TRUE(m.isAnim);
    EXPECT_EQ(m.currentWeapon(), &pistol);  // until the shotgun is up
    m.SetCurrentWeapon(&w.weapon(3));       // raising: dropped
    w.Frames(10);
    EXPECT_EQ(m.currentWeapon(), &w.weapon(2));
    EXPECT_FALSE(m.isAnim);
    EXPECT_TRUE(w.weapon(2).assignedModel->activeSelf());
    for (int n : {1, 3, 4, 5, 6}) EXPECT_FALSE(w.weapon(n).assignedModel->activeSelf()) << n;
}

TEST_F(WeaponPlay, NextAndPreviousStepOverOwnedWeapons) {
    Weapons::WeaponManager& m = w.manager();
    // Leaves weapons 1, 2 and 5. Next from 5 must skip 6 and come round to 1, and previous from 1
    // must skip 6 on its way back to 5.
    for (int n : {3, 4, 6}) w.weapon(n).have = false;
    w.Draw(w.weapon(5));
    m.NextWeaponActivate();
    w.Frames(10);
    EXPECT_EQ(m.currentWeapon(), &w.weapon(1));  // wraps round
    m.PrevWeaponActivate();
    // Had this second step been accepted, the weapon in hand would end up as 2.
    m.PrevWeaponActivate();  // within the raise: dropped
    w.Frames(10);
    EXPECT_EQ(m.currentWeapon(), &w.weapon(5));
    // One sound each for the Draw, the next step and the first previous step; the dropped step is
    // silent.
    EXPECT_EQ(w.Sounds("WeaponSwitch"), 3);

    for (int n : {2, 5}) w.weapon(n).have = false;
    w.Draw(w.weapon(1));
    w.Seconds(2.1f);  // the switch sounds are over
    m.NextWeaponActivate();
    m.PrevWeaponActivate();
    w.Frames(10);
    EXPECT_EQ(m.currentWeapon(), &w.weapon(1));
    EXPECT_EQ(w.Sounds("WeaponSwitch"), 0);  // the only weapon: nothing to hear
}

// Each case builds its own run, because the key script is handed over at construction.
TEST(WeaponKeys, ANumberKeyDrawsItsWeaponOnlyWhenOwned) {
    const struct {
        const char* what;
        const char* key;
        std::vector<int> unowned;
        int inHand, switchSounds;
    } cases[] = {
        {"an owned weapon", "2", {}, 2, 1},
        {"an unowned weapon", "4", {4}, 1, 0},
        {"the pistol, the only weapon owned", "1", {2, 3, 4, 5, 6}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponsRun w(std::string("20 key_tap ") + c.key + "\n");
        // Construction has used 12 frames and the key comes at frame 20, so ownership is settled
        // before the tap. The 30 frames that follow cover both the tap and the change of weapon.
        for (int n : c.unowned) w.weapon(n).have = false;
        w.Frames(30);
        EXPECT_EQ(w.manager().currentWeapon()->WeaponNumber, c.inHand);
        EXPECT_EQ(w.Sounds("WeaponSwitch"), c.switchSounds);
        EXPECT_TRUE(w.weapon(c.inHand).assignedModel->activeSelf());
    }
}

// Six rounds leave the light off and five turn it on, down to an empty pistol. The teleport gun
// keeps it off even at 0.
TEST_F(WeaponPlay, TheLowAmmunitionLightShowsAtFiveRoundsButNeverForTheTeleportGun) {
    const struct {
        int number, ammo;
        bool light;
    } cases[] = {{1, 6, false}, {1, 5, true}, {1, 0, true}, {3, 50, false}, {6, 1, false}, {6, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weapon " << c.number << " with " << c.ammo);
        w.Draw(w.weapon(c.number));
        w.weapon(c.number).currentAmmo = c.ammo;
        // The ammunition was written straight into the weapon, so the HUD is refreshed by hand
        // before it is read.
        w.manager().UpdateAmmo();
        EXPECT_EQ(w.run.hud().AmmoEmptyLight->activeSelf(), c.light);
        EXPECT_EQ(w.run.hud().Ammo->text(), std::to_string(c.ammo));
    }
}

TEST_F(WeaponPlay, ModelsStayHiddenUntilDrawnAndTheStatRoundTrips) {
    for (int n = 2; n <= 6; ++n) EXPECT_FALSE(w.weapon(n).assignedModel->activeSelf()) << n;
    EXPECT_TRUE(w.weapon(1).assignedModel->activeSelf());
    for (Weapon* weapon : w.manager().allWeapons) EXPECT_FALSE(weapon->muzzleFlash->activeSelf());
    EXPECT_TRUE(w.weapon(5).bulletSpawnPoint && w.weapon(6).bulletSpawnPoint);

    // The values differ from the loaded state, 7 rounds instead of 50, so a SetStat that did
    // nothing would be noticed.
    const WeaponStat stat{true, "Riffle", 7, 40};
    w.weapon(4).SetStat(stat);
    const WeaponStat back = w.weapon(4).GetStat();
    EXPECT_EQ(std::tie(back.have, back.name, back.currentAmmo, back.maxAmmo),
              std::tie(stat.have, stat.name, stat.currentAmmo, stat.maxAmmo));
}

TEST_F(WeaponPlay, RecoilKicksTheModelAndBringsItBack) {
    Weapon& pistol = w.weapon(1);
    engine::Transform& model = pistol.assignedModel->transform();
    pistol.Recoil();
    EXPECT_TRUE(pistol.isShooting);
    // The kick is there as soon as Recoil returns: the model sits more than 0.4 behind its normal
    // place along local z, with no frame run in between.
    EXPECT_LT(model.localPosition().z, pistol.normalPosition.z - 0.4f);
    // Read after the first kick, so the comparison covers only what the second call does.
    const int ammo = pistol.currentAmmo;
    pistol.Recoil();  // already recoiling: nothing changes, nothing is spent
    EXPECT_EQ(pistol.currentAmmo, ammo);
    w.Seconds(0.3f);
    EXPECT_FALSE(pistol.isShooting);
    EXPECT_NEAR(Vec3::Distance(model.localPosition(), pistol.normalPosition), 0, 1e-4f);
}

// Every weapon in hand is whole across the screen and held in its lower
// half, from an upright phone to a wide desktop.
TEST_F(WeaponPlay, EachModelStaysWholeOnEveryShapeOfScreen) {
    const struct {
        const char* name;
        int width, height;
    } shapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"21:9", 1680, 720}, {"upright phone", 720, 1560}};
    for (Weapon* weapon : w.manager().allWeapons) {
        w.Draw(*weapon);
        for (const auto& shape : shapes) {
            SCOPED_TRACE(::testing::Message() << "weapon " << weapon->WeaponNumber << " on " << shape.name);
            engine::Screen::SetSize(shape.width, shape.height);
            w.Frames(2);
            // Each extreme starts at the opposite edge of the view, so that the first corner
            // inside the view replaces it.
            float left = 1, right = 0, top = 0;
            for (auto* r : weapon->assignedModel->GetComponentsInChildren<engine::MeshRenderer>()) {
                if (!r->enabled()) continue;
                const engine::Bounds b = r->worldBounds();
                for (int corner = 0; corner < 8; ++corner) {
                    // The three bits of the corner number choose max or min for x, y and z. Corner
                    // 5, binary 101, is max x, min y, max z.
                    const Vec3 p{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                 corner & 4 ? b.max.z : b.min.z};
                    const Vec3 v = engine::Camera::main()->WorldToViewportPoint(p);
                    left = std::min(left, v.x), right = std::max(right, v.x), top = std::max(top, v.y);
                }
            }
            EXPECT_GE(left, 0.5f) << "right of the centre line";
            EXPECT_LE(right, 1) << "cut off at the right edge";
            EXPECT_LE(top, 0.5f) << "below the middle of the view";
        }
    }
    // The screen size is static and outlives the fixture, so it is put back for the tests that
    // follow.
    engine::Screen::SetSize(1280, 720);
}

}  // namespace
