// The two damage volumes a level places: over time while the player stays
// inside, and once.

#include "monster_run.h"

#include "monsters/damage_trigger.h"
#include "monsters/one_shot_damage.h"

using engine::Vec3;
using monsterstest::MonsterRun;

namespace {

// Surrounds the player with a trigger box carrying one damage component, lets time pass and reads
// the player's health. Tests change WaitTime or IsToxic on the returned component before the next
// frame runs. The box reaches 1.5 units from its centre, so moving the body 6 units away takes the
// player out.
class DamageVolumes : public MonsterRun {
protected:
    template <class T>
    T& Volume(Vec3 at) {
        engine::GameObject* go = run.world().CreateObject("Volume");
        go->SetLayer(engine::Layers::NameToLayer("Trigger"));
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({3, 3, 3});
        box->SetIsTrigger(true);
        return *go->AddComponent<T>();
    }
};

TEST_F(DamageVolumes, ADamageTriggerHurtsAfterItsWaitAndRestartsItWhenThePlayerStepsOut) {
    SetVitals(100, 0);
    const Vec3 inside = Body();
    DamageTrigger& acid = Volume<DamageTrigger>(inside);
    acid.WaitTime = 1;
    // The checks fall at 0.9, 1.15 and 2.2 s, either side of the 1 s waits, and each hit takes 2.
    Seconds(0.9f);
    EXPECT_EQ(player().health(), 100);
    Seconds(0.25f);
    EXPECT_EQ(player().health(), 98);
    Seconds(1.05f);
    EXPECT_EQ(player().health(), 96);

    run.body().SetPosition(inside + Vec3{0, 0, 6});
    Seconds(2);
    EXPECT_EQ(player().health(), 96);
    run.body().SetPosition(inside);
    Seconds(0.9f);
    EXPECT_EQ(player().health(), 96);  // the wait began again on coming back
    Seconds(0.3f);
    EXPECT_EQ(player().health(), 94);
}

TEST_F(DamageVolumes, APlayerInAMenuIsLeftAloneAndGetsTheWholeWaitOnComingBack) {
    SetVitals(100, 0);
    Volume<DamageTrigger>(Body()).WaitTime = 1;
    player().SetEnable(false);
    // Long enough for three hits if the wait ran on during the pause.
    Seconds(3);
    EXPECT_EQ(player().health(), 100);
    player().SetEnable(true);
    Seconds(0.9f);
    EXPECT_EQ(player().health(), 100);
    Seconds(0.3f);
    EXPECT_EQ(player().health(), 98);
}

TEST_F(DamageVolumes, AToxicTriggerHurtsByFive) {
    SetVitals(100, 0);
    Volume<DamageTrigger>(Body()).IsToxic = true;
    Seconds(1.2f);
    EXPECT_EQ(player().health(), 95);
}

TEST_F(DamageVolumes, OneShotDamageHitsOnceAndIsGoneEvenWhenThePlayerCannotBeHurt) {
    for (bool immortal : {false, true}) {
        SCOPED_TRACE(immortal);
        SetVitals(100, 0);
        player().Immortal = immortal;
        // The volume removes itself, so a Ref is held, which turns false once its object is gone.
        engine::Ref<OneShotDamage> spikes(&Volume<OneShotDamage>(Body()));
        Frames(3);
        EXPECT_FALSE(spikes);
        EXPECT_EQ(player().health(), immortal ? 100 : 80);
        // Three more frames show that no second hit of 20 follows.
        Frames(3);
        EXPECT_EQ(player().health(), immortal ? 100 : 80);
    }
}

}  // namespace
