#pragma once

// Makes the player's components known to content files by name.
void RegisterPlayerTypes();
