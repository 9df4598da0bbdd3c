#pragma once

class Registrar;

// The culling manager.
void RegisterCulling(Registrar& r);
