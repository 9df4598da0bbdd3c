// Activation volumes, secrets and checkpoints as the player walks into them.

#include "unit_world.h"

#include "platform/physics/collider.h"

namespace {

using unittest::UnitWorld;

struct Triggers : ::testing::Test, UnitWorld {
    Triggers() {
        body = world.CreateObject("Body");
        body->SetTag("Player");
        playerCollider = body->AddComponent<engine::BoxCollider>();
        stranger = world.CreateObject("Crate")->AddComponent<engine::BoxCollider>();
    }
    void Enter(TriggerActivator* t, engine::Collider& who) { t->OnTriggerEnter(who); }
    engine::GameObject* body;
    engine::BoxCollider* playerCollider;
    engine::BoxCollider* stranger;
};

TEST_F(Triggers, PlainActivatorRemovesItselfAndWakesItsList) {
    TriggerActivator* gate = Place<TriggerActivator>("Checkpoint", 4, {});
    gate->SetState("Disable");
    TriggerActivator* t = Place<TriggerActivator>("Trigger", 1, {}, {4});
    Enter(t, *stranger);  // not the player
    link.enabled = false;
    Enter(t, *playerCollider);  // the player, not in control
    EXPECT_TRUE(t->IsLive());
    link.enabled = true;
    Enter(t, *playerCollider);
    EXPECT_FALSE(t->IsLive());
    EXPECT_EQ(gate->State, "Enable");
    EXPECT_TRUE(gate->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(Triggers, SecretCountsOnceThenGoesAfterItsNotice) {
    TriggerActivator* s = Place<TriggerActivator>("Secret", 2, {3, 1, 3});
    EXPECT_TRUE(s->IsHiddenSecret());
    ASSERT_EQ(SaveManager::Instance()->BuildSave("").allUnitsToSave.size(), 1u);
    Enter(s, *playerCollider);
    Enter(s, *playerCollider);  // out and in again before it is removed
    EXPECT_EQ(link.secrets, 1);
    // Found at once: no longer hidden, and gone from a save made during its notice.
    EXPECT_FALSE(s->IsHiddenSecret());
    EXPECT_TRUE(SaveManager::Instance()->BuildSave("").allUnitsToSave.empty());
    ASSERT_EQ(link.messages.size(), 1u);
    EXPECT_EQ(link.messages[0], "#SecretFound");  // the link's word for the key
    ASSERT_EQ(link.sounds.size(), 1u);
    EXPECT_EQ(link.sounds[0].name, "SecretFound");
    EXPECT_EQ(link.sounds[0].position, (engine::Vec3{3, 1, 3}));
    Advance(2.9f);
    EXPECT_TRUE(s->IsLive());
    Advance(0.2f);
    EXPECT_FALSE(s->IsLive());
}

TEST_F(Triggers, CheckpointWaitsUntilNoMonsterFights) {
    TriggerActivator* c = Place<TriggerActivator>("Checkpoint", 4, {});
    MonoUnit* monster = Place("TestMonster", 50, {});
    monster->State = "Active";
    Enter(c, *playerCollider);
    EXPECT_FALSE(SaveManager::HasSlot(0));
    EXPECT_FALSE(c->wasActive);

    monster->RemoveUnit();
    Enter(c, *playerCollider);
    ASSERT_TRUE(SaveManager::HasSlot(0));
    EXPECT_TRUE(c->wasActive);
    // The save still holds the checkpoint: it removes itself after its notice.
    EXPECT_NE(SaveManager::GetSlotData(0)->GetUnitById(4), nullptr);
    EXPECT_NE(SaveManager::GetSlotName(0).find("QUICKSAVE"), std::string::npos);
    EXPECT_EQ(link.messages, std::vector<std::string>{"GAME SAVED"});
    Advance(2.1f);
    EXPECT_FALSE(c->IsLive());
}

TEST_F(Triggers, StatesSwitchTheVolume) {
    TriggerActivator* t = Place<TriggerActivator>("Trigger", 1, {});
    auto* box = t->GetComponent<engine::BoxCollider>();
    t->SetState("Disable");
    EXPECT_FALSE(box->enabled());
    t->SetState("Sleeping");  // any other name only records it
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(t->State, "Sleeping");
    Advance(0.05f);
    t->CreateUnit();  // creating the unit arms it
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(t->GetSave().State, "Enable") << "a save made now keeps it armed";
}

}  // namespace
