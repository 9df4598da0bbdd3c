#pragma once

class Registrar;

// The scene tool, the player events and the lightmap switch.
void RegisterCore(Registrar& r);
