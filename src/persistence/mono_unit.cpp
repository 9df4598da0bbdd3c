#include "persistence/mono_unit.h"

#include "presentation/audio_manager.h"

void MonoUnit::ApplyDamage(int damage) {
    if (!Deployable || !canGetDamage) return;
    Health -= damage;
    if (OnDamage) OnDamage();
    if (Health <= 0) RemoveUnit();
}

void MonoUnit::RemoveUnit() {
    if (OnDestroyAction) OnDestroyAction();
    // The units of the OnDestroy list are created here once the unit registry
    // can find live units by id.
    if (DestroyWhenRemove) engine::Destroy(&gameObject());
    else gameObject().SetActive(false);
}

void MonoUnit::PlayDamageSound() { AudioManager::Instance()->PlaySound("MonsterHit", {0, 0, 0}, 3, false); }
