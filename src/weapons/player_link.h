#pragma once
// How the weapons, projectiles and impacts reach the one player: through
// the current-player slot, so all of it reads absent between levels.

namespace engine {
class Transform;
}

// The current player's body, or null.
engine::Transform* PlayerBody();
// Flashes the crosshair's hit markers: a shot or a projectile hit a level unit.
void ShowHitMarkers();
