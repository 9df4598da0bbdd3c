#pragma once

namespace engine {

// Makes Camera, MeshRenderer, Light and PostEffects known to content files by name.
void RegisterRenderTypes();

}  // namespace engine
