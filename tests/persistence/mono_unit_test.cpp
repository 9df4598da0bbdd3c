// The units' wiring: creation and removal chains, damage, the kill count,
// ids, and the registry's lookups and spawning, on the game's unit templates.

#include "unit_world.h"

#include "platform/math/random.h"
#include "platform/physics/collider.h"

namespace {

using unittest::UnitWorld;

// Places units from the game's templates in a small world and checks how they affect one another
// and how the registry finds and spawns them. Units refer to each other by id, so removing one
// looks up the live units it lists and creates them, which may create more in turn. The tests hook
// the units' action fields to see what ran and in which order, and the shared link counts kills
// and collects sounds. Advance is called where a unit has to start or a destroyed object has to be
// gone.
struct UnitWiring : ::testing::Test, UnitWorld {};

TEST_F(UnitWiring, RemovalArmsAndCreatesTheListedUnitsDepthFirst) {
    std::vector<int> created;
    // The units form a chain: removing 7 creates 6, and creating 6 goes on to create 5.
    MonoUnit* door = Place("Crate", 5, {});
    TriggerActivator* gate = Place<TriggerActivator>("Trigger", 6, {}, {}, {5});
    MonoUnit* lever = Place("Crate", 7, {}, {6, 99});  // 99 is nowhere: skipped
    // Disabled first, so that the "Enable" checked at the end can only come from the chain.
    gate->SetState("Disable");
    Advance(0.1f);  // the trigger binds its creation to arming itself when it starts
    door->OnCreateAction = [&] { created.push_back(5); };
    // The trigger's own action is kept and called from the recording one. Simply replacing it
    // would note the creation but leave the trigger disarmed.
    auto arm = gate->OnCreateAction;
    gate->OnCreateAction = [&, arm] {
        created.push_back(6);
        arm();
    };
    int deaths = 0;
    lever->OnDestroyAction = [&] { ++deaths; };

    lever->RemoveUnit();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(created, (std::vector<int>{6, 5}));
    EXPECT_EQ(gate->State, "Enable");
    EXPECT_TRUE(gate->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(lever->gameObject().activeSelf());
    EXPECT_EQ(UnitEditor::FindById(7), nullptr);  // no longer live
    EXPECT_EQ(UnitEditor::FindById(6), gate);
}

TEST_F(UnitWiring, AKillCountsOnceAndOnlyForMonsters) {
    MonoUnit* monster = Place("TestMonster", 20, {});
    monster->Health = 40;
    MonoUnit* crate = Place("Crate", 21, {});
    // 40 less 30 leaves 10, so there is no kill yet.
    monster->ApplyDamage(30);
    EXPECT_EQ(link.kills, 0);
    monster->ApplyDamage(10);  // exactly 0 removes
    monster->ApplyDamage(10);  // a second hit in the same frame
    monster->RemoveUnit();
    EXPECT_EQ(link.kills, 1);
    // More than the crate's 40 health, so it is removed like the monster, but a unit that is no
    // monster adds nothing to the kills.
    crate->ApplyDamage(100);
    EXPECT_EQ(link.kills, 1);
    EXPECT_FALSE(crate->IsLive());
}

TEST_F(UnitWiring, DamageNeedsADeployableUnitThatCanTakeIt) {
    // Each unit starts with the template's 40 health: 15 leaves 25, 40 leaves exactly 0 and
    // removes it, and 90 leaves -50, as health is not cut off at 0. With either flag off the
    // health stays 40 and the unit lives.
    const struct {
        bool deployable, canGetDamage;
        int damage, health;
        bool live;
    } cases[] = {
        {true, true, 15, 25, true},   {true, true, 40, 0, false}, {true, true, 90, -50, false},
        {false, true, 90, 40, true},  {true, false, 90, 40, true}, {false, false, 90, 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.deployable << c.canGetDamage << " " << c.damage);
        MonoUnit* u = Place("Crate", 30, {});
        u->Deployable = c.deployable;
        u->canGetDamage = c.canGetDamage;
        int hits = 0;
        u->OnDamage = [&] { ++hits; };
        u->ApplyDamage(c.damage);
        EXPECT_EQ(u->Health, c.health);
        EXPECT_EQ(u->IsLive(), c.live);
        // Every blow that lands changes the health, so a value other than 40 means one call of
        // OnDamage, on a killing blow too.
        EXPECT_EQ(hits, c.health != 40 ? 1 : 0);
        // The next row uses id 30 again, so this unit goes first. Destruction takes effect as the
        // world advances, not in the call itself.
        engine::Destroy(&u->gameObject());
        Advance(0.02f);
    }
}

TEST_F(UnitWiring, RemovalDestroysOrOnlyDeactivates) {
    // A Ref turns empty once its object is destroyed, so the checks below can tell a destroyed
    // object from one that is merely inactive. A plain pointer would be left dangling.
    engine::Ref<engine::GameObject> kept = &Place("Crate", 1, {})->gameObject();
    MonoUnit* gone = Place("Crate", 2, {});
    gone->DestroyWhenRemove = true;
    engine::Ref<engine::GameObject> goneObject = &gone->gameObject();
    kept->GetComponent<MonoUnit>()->RemoveUnit();
    gone->RemoveUnit();
    Advance(0.02f);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_FALSE(goneObject);
}

TEST_F(UnitWiring, HitSoundPlaysWhereTheUnitStands) {
    MonoUnit* u = Place("Crate", 3, {4, 1, -7});
    u->PlayDamageSound();
    ASSERT_EQ(link.sounds.size(), 1u);
    EXPECT_EQ(link.sounds[0].name, "MonsterHit");
    EXPECT_EQ(link.sounds[0].position, (engine::Vec3{4, 1, -7}));
}

TEST_F(UnitWiring, GeneratedIdsAreNineDigitsAndNeverALiveOne) {
    engine::Random::InitState(42);
    MonoUnit* a = Place("Crate", 0, {});
    a->GenerateId();
    const int first = a->Id;
    EXPECT_GE(first, 100000000);
    // The upper bound is exclusive, so 999999998 is the largest id accepted here.
    EXPECT_LT(first, 999999999);
    engine::Random::InitState(42);  // the same first draw, now taken by a live unit
    // The first unit stays live and holds the id this seed draws first, so the second has to draw
    // again.
    MonoUnit* b = Place("Crate", 0, {});
    b->GenerateId();
    EXPECT_NE(b->Id, first);
    EXPECT_GE(b->Id, 100000000);
}

TEST_F(UnitWiring, RecordCopiesTheUnitAndItsPlace) {
    MonoUnit* u = Place("Crate", 12, {1, 0.5f, 2}, {13});
    u->transform().SetLocalScale({0.5f, 0.6f, 0.7f});
    u->transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    u->State = "Default";
    const Unit r = u->GetSave();
    EXPECT_EQ(r.name, "Crate");
    EXPECT_EQ(r.Id, 12);
    EXPECT_EQ(r.health, 40);
    EXPECT_EQ(r.position, (engine::Vec3{1, 0.5f, 2}));
    EXPECT_EQ(r.scale, (engine::Vec3{0.5f, 0.6f, 0.7f}));
    // A quarter turn about y has the quaternion y part sin(45 degrees), about 0.7071068.
    EXPECT_NEAR(r.rotation.y, 0.7071068f, 1e-6f);
    EXPECT_EQ(r.OnDestroy, (std::vector<int>{13}));
}

TEST_F(UnitWiring, RegistryFindsLiveUnitsTemplatesAndFightingMonsters) {
    MonoUnit* a = Place("Crate", 1, {});
    MonoUnit* b = Place("Crate", 1, {});  // the engine's order decides between equal ids
    EXPECT_EQ(UnitEditor::FindById(1), a);
    // An inactive unit is not live, so the lookup passes over it and reaches the second unit with
    // the same id.
    a->gameObject().SetActive(false);
    EXPECT_EQ(UnitEditor::FindById(1), b);
    EXPECT_EQ(editor->FindByName("Checkpoint")->name, "Checkpoint");
    EXPECT_EQ(editor->FindByName("Nothing"), nullptr);

    // Being a monster is not enough to count as fighting: the state decides, so "Default" gives 0
    // and "Active" gives 1.
    b->isMonster = true;
    b->State = "Default";
    EXPECT_EQ(UnitEditor::GetActiveMonsters(), 0);
    b->State = "Active";
    EXPECT_EQ(UnitEditor::GetActiveMonsters(), 1);
}

TEST_F(UnitWiring, SpawningGivesTheTemplatesValuesAndCreatesTheUnit) {
    MonoUnit* pooled = editor->SpawnUnit(*editor->FindByName("Crate"), {2, 0, 2}, engine::Quat::Identity());
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->Health, 40);
    EXPECT_EQ(pooled->transform().position(), (engine::Vec3{2, 0, 2}));
    // No parent: the spawned unit stands at the top of the scene and not under the pool's object.
    EXPECT_EQ(pooled->transform().parent(), nullptr);
    // One instance in the pool for this template shows that the unit came through the pool.
    EXPECT_EQ(pools->PoolDefault->Instances(editor->FindByName("Crate")->unit).size(), 1u);

    // The spawn returns the base type, and the cast is not checked at run time, so the template
    // named here must carry a TriggerActivator.
    TriggerActivator* trigger = static_cast<TriggerActivator*>(
        editor->SpawnUnitWithoutPool(*editor->FindByName("Trigger"), {}, engine::Quat::Identity()));
    EXPECT_EQ(trigger->State, "Enable");

    // A template that loads but has no unit on it: the spawn has to log the problem and return
    // null.
    UnitEditor::BaseUnit broken{"Broken", engine::Resources::Load("Prefabs/Player/Player")};
    engine::log::Capture log;
    EXPECT_EQ(editor->SpawnUnitWithoutPool(broken, {}, engine::Quat::Identity()), nullptr);
    EXPECT_TRUE(log.Contains("carries no unit"));
}

}  // namespace
