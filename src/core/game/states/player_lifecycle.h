#pragma once
// The player's life across the loading states: made from a record behind the
// loading screen, held frozen until the player continues, released into
// play, removed before the next level. The menu camera is on exactly while
// there is no player.

struct PlayerData;

namespace PlayerLifecycle {

// Nothing when a player exists; the new one is built disabled.
void Create(const PlayerData& record);
void Remove();
// When a player is in a level: the pooled objects, the level and the player go.
void LeaveLevel();
// Frozen: no movement, no control.
void Hold();
// In control, in the in-game state.
void Release();

}  // namespace PlayerLifecycle
