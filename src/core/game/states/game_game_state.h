#pragma once
// Play: the level is in and the player in control. Every phase completes at
// once; the rest of the game asks whether this is the current state.

#include "core/game_state.h"

class Game_GameState : public GameState {
public:
    Game_GameState();
};
