/*
 * Enters the four render components into the type registry under strings equal to their class
 * names. Content refers to these strings, so renaming one breaks it.
 */
#include "platform/render/register.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_effects.h"
#include "platform/scene/type_registry.h"

namespace engine {

void RegisterRenderTypes() {
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<Light>("Light");
    TypeRegistry::Register<PostEffects>("PostEffects");
}

}  // namespace engine
