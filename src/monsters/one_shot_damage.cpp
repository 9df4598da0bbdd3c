#include "monsters/one_shot_damage.h"

#include "monsters/player_target.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace {
constexpr int kDamage = 20;
}  // namespace

void OneShotDamage::OnTriggerEnter(engine::Collider& other) {
    // Two contacts in one step still hurt once.
    if (gameObject().IsDestroying() || !other.gameObject().CompareTag("Player")) return;
    monsters::HurtPlayer(kDamage, &gameObject());
    engine::Destroy(&gameObject());
}
