/*
 * Registers the play state with DI when it is constructed.
 */
#include "core/di.h"
#include "core/game/states/game_game_state.h"

Game_GameState::Game_GameState() { DI::Add(this); }
