// Pickups taken only when they would do something, their floating text,
// flash and sound, and the ammunition station's trade.

#include "world_run.h"

#include "platform/physics/collider.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "pools/pool_manager.h"
#include "world/donar_station.h"
#include "world/feedback/pickup_glow.h"

#include <gmock/gmock.h>

namespace {

using worldtest::WorldRun;

// Puts pickups on the player and checks what they change, whether they vanish and what the player
// sees and hears. Most cases set health, armor or a weapon record just short of a limit, at it or
// past it, then call Touch and compare both the result and the new value. A refused pickup has to
// stay in the world and change nothing. The station tests at the end use the same weapon records
// but call Buy directly, paying in health.
struct Pickups : WorldRun {
    // Drops a fresh pickup where the player stands; true when it was taken (gone or spent).
    bool Touch(const std::string& kind) {
        // The reference turns null if the pickup is destroyed, while one that is spent but kept is
        // merely inactive; either counts as taken.
        engine::Ref<engine::GameObject> go = Drop("Prefabs/Pickups/" + kind);
        return !go || !go->activeInHierarchy();
    }
    // The floating texts on screen.
    std::vector<std::string> FloatingTexts() {
        std::vector<std::string> out;
        for (auto* t : run.world().FindObjectsOfType<engine::Text>()) {
            // Picks by the start of the object's name, which leaves out the other texts in the
            // world, such as the HUD's.
            if (t->gameObject().name().starts_with("PickupText")) out.push_back(t->text());
        }
        return out;
    }
};

// A pickup that would pass its cap is taken and cut short: MinHealth adds 20, but 90 becomes 100.
// Exactly at the cap it is refused. OneArmor checks its limit of 200 only before adding 5, so 199
// becomes 204 and 200 is refused.
TEST_F(Pickups, HealthAndArmorAreTakenOnlyWhenTheyWouldDoSomething) {
    const struct {
        const char* kind;
        int health, armor;
        bool immortal;
        bool taken;
        int newHealth, newArmor;
    } cases[] = {
        {"MinHealth", 50, 0, false, true, 70, 0},
        {"MinHealth", 90, 0, false, true, 100, 0},
        {"MinHealth", 100, 0, false, false, 100, 0},
        {"MinHealth", 50, 0, true, false, 50, 0},  // invulnerable: it stays
        {"MaxHealth", 80, 0, false, true, 100, 0},
        {"MegaHealth", 150, 0, false, true, 200, 0},
        {"MegaHealth", 200, 0, false, false, 200, 0},
        {"OneHealth", 199, 0, false, true, 200, 0},
        {"OneHealth", 200, 0, false, false, 200, 0},
        {"MinArmor", 100, 90, false, true, 100, 100},
        {"MinArmor", 100, 100, false, false, 100, 100},
        {"MaxArmor", 100, 10, false, true, 100, 60},
        {"OneArmor", 100, 199, false, true, 100, 204},  // no cap
        {"OneArmor", 100, 200, false, false, 100, 200},
        {"OneArmor", 100, 50, true, true, 100, 55},  // armor ignores invulnerability
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " at " << c.health << "/" << c.armor
                                          << (c.immortal ? " invulnerable" : ""));
        // Cleared first because the previous case may have left it on; the vitals are set while
        // the player is vulnerable, and only then is the case's own flag applied.
        player().Immortal = false;
        SetVitals(c.health, c.armor);
        player().Immortal = c.immortal;
        EXPECT_EQ(Touch(c.kind), c.taken);
        EXPECT_EQ(player().health(), c.newHealth);
        EXPECT_EQ(player().armor(), c.newArmor);
    }
}

// Accepting and filling are separate rules. An owned Plasmagun is refused at 70 rounds, yet
// PlasmaAmmo still adds 8 there, and a Plasmagun not yet owned is taken at 80 and fills to 100. An
// unowned weapon is taken even when its ammunition is full, since owning it is already a gain.
TEST_F(Pickups, AmmunitionAndWeaponsFillTheirRecordUpToTheirCaps) {
    const struct {
        const char* kind;
        int weapon;
        bool have;
        int ammo;
        bool taken;
        int newAmmo;
    } cases[] = {
        {"PistolAmmo", 1, true, 195, true, 200},
        {"PistolAmmo", 1, true, 200, false, 200},
        {"ShotgunAmmo", 2, false, 0, true, 5},  // ammunition needs no weapon
        {"MachinegunAmmo", 3, true, 295, true, 300},
        {"RiffleAmmo", 4, true, 49, true, 50},
        {"PlasmaAmmo", 5, true, 70, true, 78},  // beyond what the owned gun's pickup accepts
        {"Plasmagun", 5, true, 70, false, 70},
        {"Plasmagun", 5, true, 60, true, 68},
        {"Plasmagun", 5, false, 80, true, 100},
        {"Shotgun", 2, true, 198, true, 200},
        {"Shotgun", 2, true, 200, false, 200},
        {"Shotgun", 2, false, 200, true, 200},  // new and full: owned, nothing added
        {"Machinegun", 3, false, 0, true, 50},
        {"Riffle", 4, false, 40, true, 50},
        {"Poltergun", 6, true, 1, false, 1},
        {"Poltergun", 6, true, 0, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " with " << c.ammo << (c.have ? " owned" : " not owned"));
        // A reference to the player's own record, so what the pickup adds shows up here without
        // fetching it again.
        Weapon& w = Record(c.weapon);
        w.have = c.have;
        w.currentAmmo = c.ammo;
        EXPECT_EQ(Touch(c.kind), c.taken);
        EXPECT_EQ(w.currentAmmo, c.newAmmo);
    }
}

TEST_F(Pickups, ANewWeaponBecomesTheCurrentOneAndTheHudCountsItsAmmunition) {
    // Not owned and empty, so the pickup counts as new and the 50 on the HUD can only be what it
    // brought.
    Record(3).have = false;
    Record(3).currentAmmo = 0;
    ASSERT_TRUE(Touch("Machinegun"));
    run.Frames(60);  // the pistol goes down, the machine gun comes up
    EXPECT_EQ(player().weaponManager->currentWeapon(), &Record(3));
    EXPECT_EQ(run.hud().Ammo->text(), "50");
}

// The refill is refused while the gun is not owned, gives its one round once it is, and remains
// active afterwards.
TEST_F(Pickups, TheTeleportRefillStaysForTheNextTimeTheGunIsEmpty) {
    Weapon& gun = Record(6);
    gun.have = false;
    gun.currentAmmo = 0;
    engine::Ref<engine::GameObject> refill = Drop("Prefabs/Pickups/TeleportAmmo");
    EXPECT_EQ(gun.currentAmmo, 0);  // not owned: refused
    gun.have = true;
    // The refill is moved instead of the player. Going five metres off and coming back, with
    // frames run at both places, makes a fresh entry now that the gun is owned.
    refill->transform().SetPosition(run.body().position() + engine::Vec3(0, 0, 5));  // walk out
    run.Frames(3);
    refill->transform().SetPosition(run.body().position() + engine::Vec3(0, -0.9f, 0));  // and in
    run.Frames(3);
    EXPECT_EQ(gun.currentAmmo, 1);
    // Stops here if the refill was destroyed, before the next line uses it.
    ASSERT_TRUE(refill);
    EXPECT_TRUE(refill->activeInHierarchy());
}

// A second red key is taken although it changes nothing, unlike health at its cap. Invulnerability
// is refused while it is already on, so that pickup stays.
TEST_F(Pickups, KeysAreTakenEvenWhenHeldAndInvulnerabilityOnlyOnce) {
    player().SetRedKey(true);
    EXPECT_TRUE(Touch("RedKey"));
    EXPECT_TRUE(player().RedKey());
    EXPECT_TRUE(Touch("YellowKey"));
    EXPECT_TRUE(player().YellowKey() && run.hud().YellowCard->activeSelf());
    EXPECT_FALSE(player().BlueKey());

    EXPECT_TRUE(Touch("Immortal"));
    EXPECT_TRUE(player().Immortal);
    EXPECT_FALSE(Touch("Immortal"));
}

TEST_F(Pickups, ATakenPickupFloatsItsNameFlashesAndSounds) {
    // Below the cap, or the medkit would be refused and there would be nothing to show.
    SetVitals(50, 0);
    ASSERT_TRUE(Touch("MinHealth"));
    EXPECT_THAT(FloatingTexts(), ::testing::ElementsAre("MEDKIT +20"));
    EXPECT_GT(PickupGlow::Instance()->canvasGroup->alpha(), 0);
    EXPECT_EQ(run.ActiveSounds("PickupHealth"), 1);
    // 90 frames are 1.5 s, past the 1.1 s that the text takes to rise and go.
    run.Frames(90);  // 0.5 s up, 0.6 s away; the flash is long over
    EXPECT_TRUE(FloatingTexts().empty());
    EXPECT_EQ(PickupGlow::Instance()->canvasGroup->alpha(), 0);
}

TEST_F(Pickups, TwoPickupsInOneFrameFloatTwoNames) {
    // Both values leave room for 20 more, so neither pickup is refused.
    SetVitals(50, 50);
    const engine::Vec3 feet = run.body().position() + engine::Vec3(0, -0.9f, 0);
    for (const char* kind : {"MinHealth", "MinArmor"}) {
        // Created directly and not through Touch, which handles one at a time; no frame runs until
        // both are in place.
        engine::Instantiate(engine::Resources::Load(std::string("Prefabs/Pickups/") + kind), feet, engine::Quat::Identity());
    }
    run.Frames(3);
    // The order in which the world lists its texts is not part of the test.
    EXPECT_THAT(FloatingTexts(), ::testing::UnorderedElementsAre("MEDKIT +20", "LIGHT ARMOR +20"));
}

TEST_F(Pickups, SomethingElseThanThePlayerTakesNothing) {
    // At 50 health the medkit would be of use, so it cannot be left lying just because the player
    // is full.
    SetVitals(50, 0);
    engine::GameObject* crate = run.world().CreateObject("Crate");
    crate->AddComponent<engine::BoxCollider>();
    crate->transform().SetPosition({0, 0.5f, 5});
    engine::Ref<engine::GameObject> medkit(engine::Instantiate(engine::Resources::Load("Prefabs/Pickups/MinHealth"),
                                                               engine::Vec3(0, 0, 5), engine::Quat::Identity()));
    run.Frames(3);
    EXPECT_TRUE(medkit && medkit->activeSelf());
    EXPECT_EQ(player().health(), 50);
}

TEST_F(Pickups, TheHudCountsTheFirstWeaponsAmmunitionFromTheStart) {
    EXPECT_EQ(run.hud().Ammo->text(), std::to_string(player().weaponManager->currentWeapon()->currentAmmo));
    // Without this the test would also pass if the weapon and the HUD were both at zero.
    EXPECT_NE(run.hud().Ammo->text(), "0");
}

// The station stands on a bare object with nothing around it, so each trade is a direct call to
// Buy. Health starts at 100, which makes the price easy to read off.
struct Station : WorldRun {
    Station() {
        station = run.world().CreateObject("Station")->AddComponent<DonarStation>();
        SetVitals(100, 0);
    }
    DonarStation* station = nullptr;
};

// The price does not depend on how much fits: 194 rises by 4 to 198, then only 2 rounds fit up to
// 200, and both purchases cost 2 health. Once full, nothing is charged. The type is left at its
// default, which has to be the shotgun for these numbers to hold.
TEST_F(Station, EachPurchaseCostsTwoHealthUntilTheCap) {
    Weapon& shotgun = Record(2);
    shotgun.have = false;  // the station fills it anyway
    shotgun.currentAmmo = 194;
    station->Buy();
    EXPECT_EQ(shotgun.currentAmmo, 198);
    EXPECT_EQ(player().health(), 98);
    station->Buy();
    EXPECT_EQ(shotgun.currentAmmo, 200);
    EXPECT_EQ(player().health(), 96);
    station->Buy();  // full
    EXPECT_EQ(player().health(), 96);
}

// A purchase gives 4 shotgun rounds or 5 for the machine gun. The rifle at 49 gains only the one
// round that fits, and the full plasma gun stays at 100.
TEST_F(Station, EachTypeFillsItsWeaponAndAnInvulnerablePlayerCannotPay) {
    const struct {
        StationType type;
        int weapon, ammo, after;
    } cases[] = {
        {StationType::Shotgun, 2, 0, 4},
        {StationType::Riffle, 4, 49, 50},
        {StationType::Machinegun, 3, 10, 15},
        {StationType::Plasmagun, 5, 100, 100},
    };
    for (const auto& c : cases) {
        station->CurrentType = c.type;
        Record(c.weapon).currentAmmo = c.ammo;
        station->Buy();
        EXPECT_EQ(Record(c.weapon).currentAmmo, c.after) << static_cast<int>(c.type);
    }
    player().Immortal = true;
    station->CurrentType = StationType::Shotgun;
    station->Buy();
    // Still the 4 rounds from the first case, as the refused purchase added nothing.
    EXPECT_EQ(Record(2).currentAmmo, 4);
}

}  // namespace
