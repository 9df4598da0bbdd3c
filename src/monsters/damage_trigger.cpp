#include "monsters/damage_trigger.h"

#include "monsters/player_target.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace {
constexpr int kDamage = 2;
constexpr int kToxicDamage = 5;

bool IsPlayer(const engine::Collider& c) { return c.gameObject().CompareTag("Player"); }
}  // namespace

void DamageTrigger::OnEnable() { lastDamage = engine::Time::time(); }

void DamageTrigger::OnTriggerStay(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    const float now = engine::Time::time();
    if (lastDamage < now && now - lastDamage > WaitTime) {
        monsters::HurtPlayer(IsToxic ? kToxicDamage : kDamage);
        lastDamage = now;
    }
}

// Only the player's coming and going restarts its wait: a monster walking
// through does not spare the player standing in it, and a player stepping
// back in gets the whole wait again.
void DamageTrigger::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) lastDamage = engine::Time::time();
}

void DamageTrigger::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) lastDamage = engine::Time::time();
}
