#pragma once
// The scene-wide unit registry: the unit templates by name, lookups over the
// live units, spawning units from templates, and the timed autosave with its
// "GAME SAVED" notice. The lookups need no instance: they read the live
// units of the loaded scenes, in the engine's order.

#include "core/component_singleton.h"
#include "platform/math/quat.h"
#include "platform/scene/resources.h"
#include "platform/scene/type_registry.h"

#include <string>
#include <vector>

class MonoUnit;

class UnitEditor : public ComponentSingleton<UnitEditor> {
public:
    // A unit template: its kind name and the template whose root carries the unit.
    struct BaseUnit {
        std::string name;
        engine::Ref<engine::Prefab> unit;

        static void Reflect(engine::Fields<BaseUnit>& f) { f("name", &BaseUnit::name)("unit", &BaseUnit::unit); }
    };

    std::vector<BaseUnit> AllUnits;
    float AutosaveCooldown = 30;  // seconds between autosave attempts

    static void Reflect(engine::Fields<UnitEditor>& f) {
        f("AllUnits", &UnitEditor::AllUnits)("AutosaveCooldown", &UnitEditor::AutosaveCooldown);
    }

    static std::vector<MonoUnit*> LiveUnits();
    static MonoUnit* FindById(int id);
    const BaseUnit* FindByName(const std::string& name) const;
    // Live monsters that are fighting ("Active").
    static int GetActiveMonsters();

    // A new unit from the template, with the template's values, its state
    // applied and created; null (logged) when the template has no unit.
    // SpawnUnit takes the object from the default pool.
    MonoUnit* SpawnUnit(const BaseUnit& unit, engine::Vec3 position, engine::Quat rotation);
    MonoUnit* SpawnUnitWithoutPool(const BaseUnit& unit, engine::Vec3 position, engine::Quat rotation);

    // The autosave tries every AutosaveCooldown seconds until stopped; a
    // player starts it when created and stops it when removed.
    void StartAutoSaveKD();
    // Stops every routine of the registry: the autosave and a showing notice.
    void StopAutoSaveKD();
    // One attempt: quicksaves when the player is in control, on the ground and
    // no monster fights; true when it saved.
    bool TryAutosave();

private:
    MonoUnit* Spawned(engine::GameObject* go, const BaseUnit& unit);
    engine::Routine CheckForAutosave();
    engine::Routine CheckpointAction();
};
