#pragma once
// The menus' own state machine, beside the game's: one instance of each menu
// state, keyed by its class; exactly one is current. A switch exits the
// current state and starts the new one, each phase finishing through a
// callback. Every menu state finishes its phases at once, so a switch leaves
// the old state hidden and the new one idle within the same call.

#include "platform/scene/event.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

class StateManager;

class State {
public:
    enum class Condition { Hide = 0, Start = 1, Idle = 2, Exit = 3 };

    virtual ~State() = default;
    virtual void OnStart(engine::Action callback);
    virtual void OnIdle(engine::Action callback);
    virtual void OnExit(engine::Action callback);

    StateManager* ParentManager() const { return parentManager; }

    Condition condition = Condition::Hide;

private:
    friend StateManager;
    StateManager* parentManager = nullptr;
};

class StateManager {
public:
    // Takes the state; a second state of the same class is refused (logged).
    void AddState(std::unique_ptr<State> state);
    // Switches to the state of that class; an unknown class, or a state that
    // is not hidden (current, starting or exiting), is ignored.
    void Enable(std::type_index stateType);
    template <class T>
    void Enable() {
        Enable(typeid(T));
    }

    template <class T>
    T* Get() const {
        auto it = states.find(typeid(T));
        return it == states.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    State* currentState() const { return current; }
    template <class T>
    bool IsCurrent() const {
        return current && current == Get<T>();
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<State>> states;
    State* current = nullptr;
};
