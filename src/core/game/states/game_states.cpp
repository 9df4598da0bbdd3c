#include "core/di.h"
#include "core/game/states/dead_game_state.h"
#include "core/game/states/end_game_state.h"
#include "core/game/states/game_game_state.h"
#include "core/game/states/load_game_game_state.h"
#include "core/game/states/next_level_game_state.h"
#include "core/game/states/win_game_state.h"

LoadGame_GameState::LoadGame_GameState() { DI::Add(this); }
Dead_GameState::Dead_GameState() { DI::Add(this); }
End_GameState::End_GameState() { DI::Add(this); }
Win_GameState::Win_GameState() { DI::Add(this); }
Game_GameState::Game_GameState() { DI::Add(this); }
NextLevel_GameState::NextLevel_GameState() { DI::Add(this); }
