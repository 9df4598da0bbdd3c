#pragma once
// The built-in shapes, made once for everything that needs them: the
// renderer draws them and physics collides with their surfaces, so a shape
// and its collider line up. Front faces are wound clockwise seen from the
// front, so cross(b - a, c - a) points out of the face; UVs have v up.

#include "platform/math/vec.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct ShapeMesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// "cube" (1 unit, centred), "sphere" (diameter 1), "capsule" and "cylinder"
// (diameter 1, height 2, along y), "quad" (1 × 1 in x and y, facing −z) and
// "plane" (10 × 10 in x and z, facing up). Names ignore case; any other name
// gives nothing.
std::optional<ShapeMesh> BuiltinShape(std::string_view name);

// The solid shapes at any size, centred on the origin. A capsule and a
// cylinder stand along y; `halfHeight` reaches a capsule's cap centres and a
// cylinder's ends.
ShapeMesh BoxShape(Vec3 halfExtents);
ShapeMesh SphereShape(float radius);
ShapeMesh CapsuleShape(float radius, float halfHeight);
ShapeMesh CylinderShape(float radius, float halfHeight);

}  // namespace engine
