#pragma once

class Registrar;

// The level manager.
void RegisterLevels(Registrar& r);
