/*
 * Provides the plain float structs and scalar helpers that the quaternion, matrix, ray and shape
 * code computes with. Operators take operands by value and return new values; the compound
 * assignments alone modify their object. Normalizing a vector too short to have a direction yields
 * zero instead of NaN, and callers such as LookRotation test for that. Interpolation here does not
 * clamp t, and equality is exact, with no tolerance.
 */
#pragma once
// Small value types for positions, directions and colours. Conventions:
// left-handed like the content (x right, y up, z forward), angles in degrees
// at the API, radians inside.

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
// Multiply by this before calling sin, cos or tan: 90 degrees becomes about 1.5708.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Does not guard against s = 0, which gives infinities or NaN; Normalized checks the length
    // before dividing.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // Returns the zero vector at lengths up to 1e-6, so the result is either unit length or
    // exactly zero.
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-6f ? *this / l : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    // Lets loops walk the axes, as RayBox does. It reads only, and an index other than 0 or 1
    // gives z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root; compare it with a squared limit, such as radius * radius.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // Same cut-off as Vec2: a result of zero tells the caller that there was no usable direction.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-6f ? *this / l : Vec3{};
    }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the operands flips the sign. Cross(Right, Up) is Forward and
    // Cross(Up, Forward) is Right, which is how LookRotation finds its right vector.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // t outside 0 to 1 extrapolates along the line: t = 2 lands as far beyond b as b is from a.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Works per component, so the result may be neither input: (1, 5, 0) and (2, 3, 0) give (1, 3,
    // 0). Together with Max it yields the corners of a bounding box.
    static Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
    // Unsigned angle in degrees.
    static float Angle(Vec3 a, Vec3 b) {
        // Dividing by both lengths under one root means the inputs need not be unit length.
        float d = std::sqrt(a.SqrLength() * b.SqrLength());
        if (d < 1e-12f) return 0;
        // Rounding can push the cosine slightly past 1, where acos would return NaN.
        return std::acos(std::clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
    }
    // Lands exactly on `to` once it is within reach, so repeated steps end without overshooting:
    // from 0 to 10 by 3 goes 3, 6, 9, 10. `maxDelta` should not be negative, as that moves away
    // from the target.
    static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta) {
        Vec3 d = to - from;
        float l = d.Length();
        // The second test avoids dividing by a length of almost zero.
        return (l <= maxDelta || l < 1e-9f) ? to : from + d / l * maxDelta;
    }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// w starts at 0, so a point needs an explicit 1 to pick up a matrix's translation, as
// MultiplyPoint supplies.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Linear RGBA, each 0..1.
struct Color {
    // Defaults to opaque white, which leaves another colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour and does not clamp, so results can leave 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Adds x times -1 because Color has no subtraction. Alpha blends too: a quarter of the way
    // from Clear to White is 0.25 in all four channels.
    static constexpr Color Lerp(Color x, Color y, float t) { return x + (y + x * -1.0f) * t; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The scalar form of Vec3::MoveTowards, returning `target` itself when it is close enough; it too
// expects a `maxDelta` that is not negative.
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float current, float target) {
    // fmod leaves a value between -360 and 360, so a single correction is enough. From 350 to 10
    // gives -340, then 20; from 10 to 350 gives 340, then -20. An exact half turn keeps its sign,
    // so both 180 and -180 can come back.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace engine
