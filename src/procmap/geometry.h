#pragma once
// The few vector types the generator needs. Plain values, no engine types:
// the solver runs on a worker thread and in tools.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace procmap {

// A grid position or direction.
struct Vec3i {
    int x = 0;
    int y = 0;
    int z = 0;

    friend constexpr Vec3i operator+(Vec3i a, Vec3i b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3i operator*(Vec3i a, int k) { return {a.x * k, a.y * k, a.z * k}; }
    friend constexpr bool operator==(Vec3i, Vec3i) = default;
};

// a / b rounded down, for b > 0: the block a grid position falls in.
constexpr int FloorDiv(int a, int b) { return a / b - (a % b < 0); }

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

// A face edge in face coordinates: (x1, y1, x2, y2).
struct Vec4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
};

// A rotation that maps grid axes onto grid axes, kept as an integer matrix so
// that turning a mesh is exact.
struct AxisRotation {
    std::array<Vec3i, 3> rows{Vec3i{1, 0, 0}, Vec3i{0, 1, 0}, Vec3i{0, 0, 1}};

    constexpr Vec3 operator*(Vec3 v) const {
        auto row = [&](Vec3i r) { return r.x * v.x + r.y * v.y + r.z * v.z; };
        return {row(rows[0]), row(rows[1]), row(rows[2])};
    }
    constexpr Vec3i operator*(Vec3i v) const {
        auto row = [&](Vec3i r) { return r.x * v.x + r.y * v.y + r.z * v.z; };
        return {row(rows[0]), row(rows[1]), row(rows[2])};
    }
    constexpr AxisRotation operator*(const AxisRotation& b) const {
        AxisRotation out;
        for (int i = 0; i < 3; ++i) {
            const Vec3i col[3] = {{b.rows[0].x, b.rows[1].x, b.rows[2].x},
                                  {b.rows[0].y, b.rows[1].y, b.rows[2].y},
                                  {b.rows[0].z, b.rows[1].z, b.rows[2].z}};
            const Vec3i r = rows[i];
            auto dot = [&](Vec3i c) { return r.x * c.x + r.y * c.y + r.z * c.z; };
            out.rows[i] = {dot(col[0]), dot(col[1]), dot(col[2])};
        }
        return out;
    }
    // Orthogonal, so the inverse is the transpose.
    constexpr AxisRotation Inverse() const {
        return {{Vec3i{rows[0].x, rows[1].x, rows[2].x}, Vec3i{rows[0].y, rows[1].y, rows[2].y},
                 Vec3i{rows[0].z, rows[1].z, rows[2].z}}};
    }
    friend constexpr bool operator==(const AxisRotation&, const AxisRotation&) = default;

    // `quarterTurns` turns about the vertical axis. One turn takes +z (Forward)
    // to +x (Right), as the map's builder rotates a module's block.
    static constexpr AxisRotation Turn(int quarterTurns) {
        constexpr AxisRotation one{{Vec3i{0, 0, 1}, Vec3i{0, 1, 0}, Vec3i{-1, 0, 0}}};
        AxisRotation r;
        for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) r = one * r;
        return r;
    }
};

// A prototype's block: a plain vertex list and triangle index list (three
// indices a triangle). Cells span -1..1 on each axis around their centre.
struct Mesh {
    std::vector<Vec3> Vertices;
    std::vector<int> Triangles;

    // Adds an axis-aligned box, each side fanned from its centre so that its
    // outline reads the same mirrored and turned, facing outwards.
    void AddBox(Vec3 min, Vec3 max);
    // True when the triangles lying on the cell's face in `direction` (by
    // Orientations' index) cover all of it: nothing can be seen through it.
    // Sampled on a fine grid, so slivers thinner than 1/16 of a face pass.
    bool Covers(int direction) const;
};

}  // namespace procmap

template <>
struct std::hash<procmap::Vec3i> {
    size_t operator()(procmap::Vec3i v) const noexcept {
        size_t h = static_cast<size_t>(static_cast<unsigned>(v.x)) * 73856093u;
        h ^= static_cast<size_t>(static_cast<unsigned>(v.y)) * 19349663u;
        h ^= static_cast<size_t>(static_cast<unsigned>(v.z)) * 83492791u;
        return h;
    }
};
