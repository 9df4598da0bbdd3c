#pragma once

class Registrar;

// The pool manager.
void RegisterPools(Registrar& r);
