#pragma once

class Registrar;

// The pickup flash and the glitch activator.
void RegisterWorld(Registrar& r);
