#pragma once
// The top-level flow: states with start, idle and exit phases that each
// finish through a callback, so a switch can wait for a fade, a timer or a
// level load.

#include "platform/scene/event.h"

class GameState {
public:
    enum class state { Hide = 0, Start = 1, Idle = 2, Exit = 3 };

    virtual ~GameState() = default;
    // Each phase must call its callback (when given) exactly once, when done.
    virtual void OnStart(engine::Action callback);
    virtual void OnIdle(engine::Action callback);
    virtual void OnExit(engine::Action callback);

    state currentState = state::Hide;  // kept for the content's sake; nothing sets it
};

class GameStatesManager {
public:
    // Exits the current state, then starts and idles `next`; the current state
    // changes only when `next`'s idle phase reports completion.
    static void EnableState(GameState* next);
    static GameState* CurrentState() { return currentState; }
    static void Reset() { currentState = nullptr; }  // tests

private:
    static inline GameState* currentState = nullptr;
};
