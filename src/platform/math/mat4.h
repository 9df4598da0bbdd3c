#pragma once
// Column-major 4×4 matrices, laid out as GL expects them.

#include "platform/math/quat.h"

#include <array>

namespace engine {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // Left-handed view space looking down +z; clip z in [-1, 1].
    static Mat4 Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float& operator()(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float operator()(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;       // with perspective divide
    Vec3 MultiplyPoint3x4(Vec3 p) const;    // affine only
    Vec3 MultiplyVector(Vec3 v) const;
    Vec4 operator*(Vec4 v) const;
    Mat4 Inverse() const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace engine
