/*
 * Owns the menu states and switches between them, moving each through Hide, Start, Idle and Exit.
 * The base State phases just call back at once, so an override must also run its callback or its
 * state stays stuck in that phase.
 */
#include "menus/state_manager.h"

#include "platform/log/log.h"

void State::OnStart(engine::Action callback) {
    if (callback) callback();
}
void State::OnIdle(engine::Action callback) {
    if (callback) callback();
}
void State::OnExit(engine::Action callback) {
    if (callback) callback();
}

void StateManager::AddState(std::unique_ptr<State> state) {
    // Dereferencing gives the object's actual class, not State, which is the key Enable looks up.
    const std::type_index type = typeid(*state);
    if (states.contains(type)) {
        engine::log::Error("> StateManager: a second {} is not added", type.name());
        return;
    }
    state->parentManager = this;
    states.emplace(type, std::move(state));
}

void StateManager::Enable(std::type_index stateType) {
    auto it = states.find(stateType);
    if (it == states.end()) return;
    State* next = it->second.get();
    if (next->condition != State::Condition::Hide) return;
    if (current && current->condition == State::Condition::Idle) {
        State* old = current;
        old->condition = State::Condition::Exit;
        // The old state exits before the new one starts.
        old->OnExit([old] { old->condition = State::Condition::Hide; });
    }
    next->condition = State::Condition::Start;
    // Set before OnStart, so the new state already counts as current while it starts.
    current = next;
    next->OnStart([next] {
        next->condition = State::Condition::Idle;
        next->OnIdle(nullptr);
    });
}
