#pragma once
// A panel with the same four-phase life as the menu states, kept for
// panels built on it; the menus themselves run on State.

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/type_registry.h"

class UiPanel : public engine::Component {
public:
    enum class state { Hide = 0, Start = 1, Idle = 2, Exit = 3 };

    state State() const { return state_; }
    void SetState(state s) { state_ = s; }

    virtual void OnStart(engine::Action callback) {
        if (callback) callback();
    }
    virtual void OnIdle(engine::Action callback) {
        if (callback) callback();
    }
    virtual void OnExit(engine::Action callback) {
        if (callback) callback();
    }

private:
    state state_ = state::Hide;
};
