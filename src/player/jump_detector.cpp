/*
 * Stops the upward motion of the GMSPlayer instance from two independent checks, a trigger contact
 * and an upward ray cast in Update. Both end in BreakJump, which does nothing while there is no
 * controller.
 */
#include "player/jump_detector.h"

#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "player/gms_player.h"

namespace {

constexpr int kTransparentFX = 1;

void BreakJump() {
    if (GMSPlayer* controller = GMSPlayer::Instance().get()) controller->BreakVelocityY();
}

}  // namespace

void JumpDetector::OnTriggerStay(engine::Collider& other) {
    const engine::GameObject& go = other.gameObject();
    // The body's own capsule is no ceiling.
    if (go.layer() == kTransparentFX || go.CompareTag("Player")) return;
    BreakJump();
    engine::log::Error(">> layer {0}", go.layer());
}

void JumpDetector::Update() {
    engine::RaycastHit hit;
    // The limit itself counts as clear: with minHit 0.5, a hit at 0.49 stops the rise.
    if (!engine::Physics::Raycast(transform().position(), transform().up(), hit, engine::Physics::kInfinity,
                                  static_cast<uint32_t>(skip1n2)) ||
        hit.distance >= minHit) {
        return;
    }
    engine::log::Error(">> layer hit {0}", hit.collider->gameObject().layer());
    BreakJump();
}
