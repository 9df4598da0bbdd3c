/*
 * Turns the player's contact with a volume into calls on CullingManager. Enter and stay both go
 * through FireOnce and share the triggered flag, which exit clears for the next visit.
 */
#include "culling/culling_triggers.h"

#include "culling/culling_manager.h"
#include "platform/physics/collider.h"

void CullingTrigger::FireOnce(engine::Collider& other, bool entering) {
    // Entering fires even if triggered is still set; a stay tick fires only while it is clear.
    if (!other.gameObject().CompareTag("Player") || (!entering && triggered)) return;
    Fire();
    triggered = true;
}

void CullingTrigger::OnTriggerEnter(engine::Collider& other) { FireOnce(other, true); }

void CullingTrigger::OnTriggerStay(engine::Collider& other) { FireOnce(other, false); }

void CullingTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) triggered = false;
}

void EnableCustomCullingTrigger::Fire() {
    CullingManager* culling = CullingManager::Instance().get();
    // Without a manager nothing is switched, yet FireOnce still marks the stay as used.
    if (!culling) return;
    if (IsDisableOther) culling->EnableGroupAndDisableOther(EnabledGroup);
    else culling->EnableGroup(EnabledGroup);
}

void DisableCustomCullingTrigger::Fire() {
    if (CullingManager* culling = CullingManager::Instance().get()) culling->DisableGroup(DisableGroup);
}
