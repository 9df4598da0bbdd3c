#pragma once

class Registrar;

// The HUD panel, its touch controls and layout editing, and the key mapper.
void RegisterHud(Registrar& r);
