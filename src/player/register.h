#pragma once

class Registrar;

// The movement controller and the crosshair.
void RegisterPlayer(Registrar& r);
