#pragma once

class Registrar;

// The procedural map: the map, its generator, culling, the authoring
// companions and the demo's flying camera and controls.
void RegisterProcmap(Registrar& r);
