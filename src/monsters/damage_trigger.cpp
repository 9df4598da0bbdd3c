#include "monsters/damage_trigger.h"

#include "core/current_player.h"
#include "monsters/player_target.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace {
constexpr int kDamage = 2;
constexpr int kToxicDamage = 5;

bool IsPlayer(const engine::Collider& c) { return c.gameObject().CompareTag("Player"); }

// A player in a menu or a dialog is out of the game: the acid waits for it,
// as the monsters do.
bool InPlay() {
    const CurrentPlayer* player = CurrentPlayer::Get();
    return player && player->Enable();
}
}  // namespace

void DamageTrigger::OnEnable() { lastDamage = engine::Time::time(); }

void DamageTrigger::OnTriggerStay(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    const float now = engine::Time::time();
    if (!InPlay()) {
        lastDamage = now;  // back in play, the whole wait again
        return;
    }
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
