#pragma once

class Registrar;

// The typed cheats, the pause keys and the link the HUD's buttons act through.
void RegisterHudLink(Registrar& r);
