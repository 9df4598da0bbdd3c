#pragma once

// Makes the game root, the bootstrap, the scene tool and the level manager
// known to content files.
void RegisterCoreTypes();
