#pragma once
// The top-level flow: states with start, idle and exit phases that each
// finish through a callback, so a switch can wait for a fade, a timer or a
// level load. The machine belongs to the current world; a state that dies is
// forgotten, so nothing calls a freed state.

#include "platform/scene/event.h"

#include <array>

class GameState {
public:
    enum class state { Hide = 0, Start = 1, Idle = 2, Exit = 3 };

    virtual ~GameState();
    // Each phase must call its callback (when given) exactly once, when done.
    virtual void OnStart(engine::Action callback);
    virtual void OnIdle(engine::Action callback);
    virtual void OnExit(engine::Action callback);

    state currentState = state::Hide;  // kept for the content's sake; nothing sets it
};

// The nine states by role, so code below the game root can switch to one it
// cannot name: the root fills the roster as it makes them.
enum class GameStateId { Intro, MainMenu, LoadGame, Dead, End, Win, NewGame, Game, NextLevel, Count };

class GameStatesManager {
public:
    // Exits the current state, then starts and idles `next`; the current state
    // changes only when `next`'s idle phase reports completion.
    static void EnableState(GameState* next);
    static void EnableState(GameStateId id) { EnableState(State(id)); }
    static GameState* CurrentState();
    static void Reset();  // tests

    static void SetState(GameStateId id, GameState* state);
    // The state in that role, or null before the root has made it.
    static GameState* State(GameStateId id);

private:
    struct Machine {
        GameState* current = nullptr;
        std::array<GameState*, static_cast<size_t>(GameStateId::Count)> roster{};
    };
    friend GameState;
    static Machine& Current();
    static void Forget(const GameState* state);
};
