/*
 * Drives the game from one state to the next by chaining the phases' callbacks: exit of the old
 * state, then start and idle of the new one. The machine is kept per world, and a state's
 * destructor clears it from there.
 */
#include "core/game_state.h"

#include "platform/scene/world.h"

GameState::~GameState() { GameStatesManager::Forget(this); }

void GameState::OnStart(engine::Action callback) {
    if (callback) callback();
}
void GameState::OnIdle(engine::Action callback) {
    if (callback) callback();
}
void GameState::OnExit(engine::Action callback) {
    if (callback) callback();
}

GameStatesManager::Machine& GameStatesManager::Current() { return engine::World::Current().Local<Machine>(); }

GameState* GameStatesManager::CurrentState() { return Current().current; }

void GameStatesManager::Reset() { Current().current = nullptr; }

void GameStatesManager::SetState(GameStateId id, GameState* state) {
    // `at` throws for an id outside the roster, Count included.
    Current().roster.at(static_cast<size_t>(id)) = state;
}

GameState* GameStatesManager::State(GameStateId id) { return Current().roster.at(static_cast<size_t>(id)); }

void GameStatesManager::Forget(const GameState* state) {
    // A state may be destroyed when there is no world left, and then there is no machine to clear.
    if (!engine::World::HasCurrent()) return;
    Machine* m = engine::World::Current().FindLocal<Machine>();
    if (!m) return;
    if (m->current == state) m->current = nullptr;
    // The same state may hold several roles, so the loop goes through the whole roster.
    for (GameState*& s : m->roster) {
        if (s == state) s = nullptr;
    }
}

void GameStatesManager::EnableState(GameState* next) {
    if (!next) return;
    Machine& m = Current();
    if (!m.current) {
        // The very first state: current at once; its idle phase gets no callback.
        m.current = next;
        next->OnStart([] {
            if (GameState* s = CurrentState()) s->OnIdle(nullptr);
        });
        return;
    }
    if (next == m.current) return;
    // Until the last callback the old state is still the current one, also while `next` starts. A
    // phase that does not call back leaves the switch unfinished.
    m.current->OnExit([next] {
        next->OnStart([next] { next->OnIdle([next] { Current().current = next; }); });
    });
}
