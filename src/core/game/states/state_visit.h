#pragma once
// A screen state's timers run on the scene tool and outlive the visit that
// started them; each visit is numbered so that a timer left from an earlier
// visit (the same screen shown again before it ran out) acts on nothing.

#include "core/game_state.h"

class StateVisits {
public:
    // A new visit begins; its number.
    int Begin() { return ++count_; }
    // `visit` is the latest one and `state` still the current state.
    bool Still(const GameState* state, int visit) const {
        return visit == count_ && GameStatesManager::CurrentState() == state;
    }

private:
    int count_ = 0;
};
