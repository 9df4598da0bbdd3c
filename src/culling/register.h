#pragma once

class Registrar;

// The culling manager, its trigger volumes and the layer clip.
void RegisterCulling(Registrar& r);
