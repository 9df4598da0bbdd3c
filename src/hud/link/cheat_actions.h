#pragma once
// The cheats, shared by the HUD's cheat buttons and the typed combos. Each
// acts on the current player and does nothing without one.

namespace CheatActions {

// Every weapon with a full load (past the pickups' caps), 200 armor, 200
// health (unless invulnerable already: health then stays), the three keys.
void Arsenal();
// Invulnerable until the player is built again.
void GodMode();
// The level counts as won; forgetting the last save and the keys starts the next level clean.
void SkipLevel(bool forgetSaveAndKeys);
// Flips the game root's frame counter and says which way.
void ToggleFrameCounter();

}  // namespace CheatActions
