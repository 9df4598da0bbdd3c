#pragma once
// Wavefront OBJ models: positions, texture coordinates, normals and faces
// (polygons are fanned into triangles, negative indices count back), with
// a submesh for each "usemtl". Objects, groups, smoothing and material
// libraries are ignored: materials come from the renderer's content.
//
// OBJ is right-handed with faces wound anticlockwise; the model is mirrored
// in x into the engine's left-handed space and its faces reversed to wind
// clockwise. Missing normals are computed per face.

#include "platform/render/mesh.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The mesh, or null with the first error logged as "file:line: message".
std::unique_ptr<Mesh> LoadObj(std::string_view text, const std::string& file, std::string name);

}  // namespace engine
