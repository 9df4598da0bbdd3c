#pragma once
// A level unit that hurts the player once, by 20, when the player enters its
// volume, and is gone: invulnerability spares the health, not the volume.

#include "persistence/mono_unit.h"

class OneShotDamage : public MonoUnit {
public:
    static void Reflect(engine::Fields<OneShotDamage>& f) { MonoUnit::Reflect(f); }

    void OnTriggerEnter(engine::Collider& other) override;
};
