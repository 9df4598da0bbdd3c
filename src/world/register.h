#pragma once

class Registrar;

// The world objects' component types.
void RegisterWorld(Registrar& r);
