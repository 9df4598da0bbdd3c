#pragma once
// A level unit: what in a level must survive a save or be addressed by other
// units (monsters, pickups, doors, triggers). This much carries a unit's
// identity and health and lets weapons hurt it; the unit registry adds the
// create and remove chains through the OnCreate and OnDestroy id lists.

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/type_registry.h"

#include <string>
#include <vector>

class MonoUnit : public engine::Component {
public:
    std::string Name;
    int Id = 0;
    bool dontSave = false;
    bool Deployable = false;
    bool isMonster = false;
    bool isSecret = false;
    bool canGetDamage = false;
    int Health = 0;
    std::string State;
    std::vector<int> OnCreate;
    std::vector<int> OnDestroy;
    engine::Action OnDamage;
    engine::Action OnCreateAction;
    engine::Action OnDestroyAction;
    bool DestroyWhenRemove = false;

    // The base keeps no state of its own: subclasses store and act on it.
    virtual void SetState(const std::string& state) { (void)state; }

    // Only a deployable unit that can take damage is hurt; at 0 health or less it is removed.
    void ApplyDamage(int damage);
    // Runs the death action, then destroys or deactivates the unit's object.
    void RemoveUnit();
    // "MonsterHit", played by the weapons next to ApplyDamage.
    void PlayDamageSound();

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("Name", &MonoUnit::Name)("Id", &MonoUnit::Id)("dontSave", &MonoUnit::dontSave);
        f("Deployable", &MonoUnit::Deployable)("isMonster", &MonoUnit::isMonster)("isSecret", &MonoUnit::isSecret);
        f("canGetDamage", &MonoUnit::canGetDamage)("Health", &MonoUnit::Health)("State", &MonoUnit::State);
        f("OnCreate", &MonoUnit::OnCreate)("OnDestroy", &MonoUnit::OnDestroy);
        f("DestroyWhenRemove", &MonoUnit::DestroyWhenRemove);
    }
};
