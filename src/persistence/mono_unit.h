#pragma once
// A level unit: what in a level must survive a save or be addressed by other
// units (monsters, pickups, doors, triggers). It carries an id, health and a
// state, and the level's event wiring: the ids of the units to create when
// it is created (OnCreate) and when it is removed (OnDestroy). A unit is
// live while its object is active; only live units are found, counted,
// chained to and saved.

#include "persistence/unit.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/type_registry.h"

#include <string>
#include <vector>

class MonoUnit : public engine::Component {
public:
    std::string Name;  // the unit template's name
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
    engine::Action RandomIdAction;             // declared for subclasses; nothing runs it
    engine::Action OnEnableMonsterForSpawner;  // run by the spawner after it made this unit
    std::string LoadJsonText;                  // declared; nothing reads it
    bool DestroyWhenRemove = false;

    // The base keeps no state of its own: subclasses store and act on it.
    virtual void SetState(const std::string& state) { (void)state; }
    // Whether removing this unit counts a kill (a monster's small offspring does not).
    virtual bool CountsAsKill() const { return isMonster; }
    // Whether this unit is a secret still waiting to be found.
    virtual bool IsHiddenSecret() const { return isSecret; }

    // A fresh random id that no live unit has.
    void GenerateId();
    // Wakes this unit, then the units of OnCreate, depth first.
    void CreateUnit();
    // Only a deployable unit that can take damage is hurt; at 0 health or less it is removed.
    void ApplyDamage(int damage);
    // Runs the death action, creates the units of OnDestroy (arming triggers
    // among them), counts a monster's kill, then destroys or deactivates the
    // object. A unit that is no longer live is not removed again.
    void RemoveUnit();
    // "MonsterHit" where the unit stands, played by the weapons next to ApplyDamage.
    void PlayDamageSound();
    // The unit's save record.
    Unit GetSave() const;
    // Logs the record.
    void TestSave() const;
    bool IsLive() const;

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("Name", &MonoUnit::Name)("Id", &MonoUnit::Id)("dontSave", &MonoUnit::dontSave);
        f("Deployable", &MonoUnit::Deployable)("isMonster", &MonoUnit::isMonster)("isSecret", &MonoUnit::isSecret);
        f("canGetDamage", &MonoUnit::canGetDamage)("Health", &MonoUnit::Health)("State", &MonoUnit::State);
        f("OnCreate", &MonoUnit::OnCreate)("OnDestroy", &MonoUnit::OnDestroy);
        f("DestroyWhenRemove", &MonoUnit::DestroyWhenRemove);
    }
};
