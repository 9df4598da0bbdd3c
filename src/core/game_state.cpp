#include "core/game_state.h"

void GameState::OnStart(engine::Action callback) {
    if (callback) callback();
}
void GameState::OnIdle(engine::Action callback) {
    if (callback) callback();
}
void GameState::OnExit(engine::Action callback) {
    if (callback) callback();
}

void GameStatesManager::EnableState(GameState* next) {
    if (!next) return;
    if (!currentState) {
        // The very first state: current at once; its idle phase gets no callback.
        currentState = next;
        next->OnStart([] { currentState->OnIdle(nullptr); });
        return;
    }
    if (next == currentState) return;
    currentState->OnExit([next] {
        next->OnStart([next] { next->OnIdle([next] { currentState = next; }); });
    });
}
