#pragma once

class Registrar;

// The HUD panel and its long-press buttons.
void RegisterHud(Registrar& r);
