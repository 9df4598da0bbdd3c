#pragma once
// The player's life across the loading states: made from a record behind the
// loading screen, held frozen until the player continues, released into
// play, frozen again by the win, death and end screens, removed before the
// next level. The menu camera is on exactly while there is no player.

#include "platform/math/quat.h"

struct PlayerData;
struct UnitSave;

namespace PlayerLifecycle {

// Nothing when a player exists; the new one is built disabled.
void Create(const PlayerData& record);
void Remove();
// The pooled objects and the level go; a level whose scene is gone already
// (unloaded at a death) is not unloaded twice.
void UnloadLevel();
// When a player is in a level: the level and the player go.
void LeaveLevel();
// Behind the loading screen: no movement, no control.
void Hold();
// A screen over the level: out of control, the weapon lowered.
void Freeze();
// In control, in the in-game state.
void Release();
// Where a level's document faces its player; a document written before
// facings were saved holds none, which reads as straight ahead.
engine::Quat StartFacing(const UnitSave& document);

}  // namespace PlayerLifecycle
