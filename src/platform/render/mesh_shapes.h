#pragma once
// The built-in shapes, sized like the physics layer's primitives so that a
// shape and its collider line up.

#include "platform/render/mesh.h"

#include <memory>
#include <string_view>

namespace engine {

// "cube", "sphere", "capsule", "cylinder", "quad" or "plane" (lower case);
// null for any other name.
std::unique_ptr<Mesh> MakeBuiltinShape(std::string_view name);

}  // namespace engine
