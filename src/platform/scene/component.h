#pragma once
// The base of all behaviour. The engine calls, in this order: Awake when the
// component first exists on an active object; OnEnable whenever it becomes
// enabled and active; Start once before its first tick; then FixedUpdate at
// the physics rate, Update and LateUpdate each frame; the trigger callbacks
// from physics; OnDisable; OnDestroy. An exception thrown from any callback
// is caught, logged with the component's name, and the frame goes on.
// A component is ticked only for the ticks its type overrides: the base
// ticks tell the world on their first call, and it calls them no more. They
// are private, so an override cannot call them and drop out of its ticks.

#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    World& world() const { return owner_->world(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

    // The registered content name of this type, or its C++ name.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const { return owner_->GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return owner_->GetComponentInChildren<T>(includeInactive);
    }

    // Starts a routine owned by this component. Refused (logged, empty handle)
    // while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Called by physics for trigger volumes on either object.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;        // OnEnable ran and OnDisable did not yet
    bool destroying_ = false;
    uint8_t quietTicks_ = 0;                // a bit per tick the type does not override
    std::array<uint32_t, 3> tickSlots_{};  // its place in each of the world's tick lists
    uint32_t liveRoutines_ = 0;  // lets deactivation skip the scheduler when there are none
};

}  // namespace engine
