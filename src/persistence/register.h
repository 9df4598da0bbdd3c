#pragma once

class Registrar;

// The level units, the save manager and the unit registry.
void RegisterPersistence(Registrar& r);
