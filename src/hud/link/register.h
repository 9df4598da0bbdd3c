#pragma once

class Registrar;

// The typed cheats, the pause when the app leaves the screen, and the link the HUD's buttons act through.
void RegisterHudLink(Registrar& r);
