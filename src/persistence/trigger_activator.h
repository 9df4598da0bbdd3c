#pragma once
// The level unit of a plain activation volume, a secret area or a
// checkpoint, with a box trigger on the same object. The player entering
// it removes a plain activator at once (creating the units it lists), counts
// a secret once, and quicksaves at a checkpoint when no monster fights.
// Creating the unit arms the volume; its states "Enable" and "Disable"
// switch the box on and off.

#include "persistence/mono_unit.h"

namespace engine {
class BoxCollider;
}

class TriggerActivator : public MonoUnit {
public:
    bool wasActive = false;
    bool isQuickSave = false;  // a checkpoint

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        MonoUnit::Reflect(f);
        f("isQuickSave", &TriggerActivator::isQuickSave);
    }

    void SetState(const std::string& state) override;
    // Found the moment the player enters, though it stays for its notice.
    bool IsHiddenSecret() const override { return isSecret && !wasActive; }
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
    // A pooled trigger placed again (a level reloaded) is armed afresh.
    void OnEnable() override { wasActive = false; }

private:
    void SetBoxEnabled(bool enabled);
    engine::Routine RemoveAction();
    engine::Routine CheckpointAction();
};
