#pragma once

// Makes the HUD's components known to content files by name.
void RegisterHudTypes();
