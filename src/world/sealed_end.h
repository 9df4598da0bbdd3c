#pragma once
// The way out that stays shut until a unit's wiring creates it (the boss's
// death): an activation volume whose box and look follow its unit state,
// "Disable" a dark sealed hatch, "Enable" a lit pad under a beam of light.
// Being created opens it with a sound where it stands; a save restores the
// look silently. Walked into once open, it goes, and the game ends
// (EndGameOnDestroy on the same object); its lit look stays until then.

#include "persistence/trigger_activator.h"

class SealedEnd final : public TriggerActivator {
public:
    engine::Ref<engine::GameObject> Shut;  // shown while sealed
    engine::Ref<engine::GameObject> Open;  // shown once open

    static void Reflect(engine::Fields<SealedEnd>& f) {
        TriggerActivator::Reflect(f);
        f("Shut", &SealedEnd::Shut)("Open", &SealedEnd::Open);
    }

    void SetState(const std::string& state) override;
    bool IsOpen() const { return State == "Enable"; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ShowLook();

    bool announced = false;  // the opening sound, once per placing
};
