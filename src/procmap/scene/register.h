#pragma once

// The procedural map's scene components: the map, its generator, culling and
// the authoring companions.
void RegisterProcmapSceneTypes();
