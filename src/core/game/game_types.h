#pragma once
// The list of what each folder adds to the game, run once: every folder's
// entry point in layer order, then the root's own types.

class Registrar;

// Registers every folder's types on first call; the installers it collected.
const Registrar& GameRegistrar();
// Makes every game component known to content files (the program calls it first).
inline void RegisterGameTypes() { (void)GameRegistrar(); }
