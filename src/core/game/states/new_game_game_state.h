#pragma once

#include "core/game_state.h"

// Registers itself in the service registry when constructed; its own
// behaviour lands with the game states' issue, until then the base phases.
class NewGame_GameState : public GameState {
public:
    NewGame_GameState();
};
