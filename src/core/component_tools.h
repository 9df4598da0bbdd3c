#pragma once
// The scene tool: runs timed routines and a per-frame event for plain
// objects (game states, the player). Routines started here belong to this
// component, so they outlive the plain object that started them.

#include "core/component_singleton.h"
#include "platform/scene/event.h"

class ComponentTools : public ComponentSingleton<ComponentTools> {
public:
    engine::Event& OnUpdate() { return onUpdate_; }

    engine::RoutineHandle StartCor(engine::Routine routine) { return StartRoutine(std::move(routine)); }
    void StopCor(const engine::RoutineHandle& handle) { StopRoutine(handle); }
    void DestroyObject(engine::GameObject* go) { engine::Destroy(go); }

protected:
    void Update() override {
        if (!onUpdate_.Empty()) onUpdate_.Invoke();
    }

private:
    engine::Event onUpdate_;
};
