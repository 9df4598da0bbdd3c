#pragma once
// A ray, and where it meets the primitive shapes: camera rays and physics
// queries use the same ones. A ray's direction is unit length; a ray that
// starts inside a shape misses it. Inline: they are the inner loop of every
// ray query.

#include "platform/math/quat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RayShapeHit {
    float distance = 0;
    Vec3 normal;
};

// Where the ray enters and leaves an axis-aligned box; false if it misses.
inline bool RayAabb(Vec3 o, Vec3 inv, Vec3 lo, Vec3 hi, float maxDistance, float& enter, float& exit) {
    float t0 = 0, t1 = maxDistance;
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    const float os[3] = {o.x, o.y, o.z}, invs[3] = {inv.x, inv.y, inv.z};
    for (int a = 0; a < 3; ++a) {
        float n = (los[a] - os[a]) * invs[a];
        float f = (his[a] - os[a]) * invs[a];
        if (n > f) std::swap(n, f);
        // NaN (a zero direction on a face plane) leaves the bounds as they are.
        t0 = n > t0 ? n : t0;
        t1 = f < t1 ? f : t1;
        if (t0 > t1) return false;
    }
    enter = t0;
    exit = t1;
    return true;
}

inline bool RayBox(const Ray& ray, float maxDistance, Vec3 center, Quat rotation, Vec3 h, RayShapeHit& hit) {
    Quat inv = rotation.Inverse();
    Vec3 o = inv * (ray.origin - center);
    Vec3 d = inv * ray.direction;
    if (std::fabs(o.x) < h.x && std::fabs(o.y) < h.y && std::fabs(o.z) < h.z) return false;
    float t0 = -std::numeric_limits<float>::infinity(), t1 = maxDistance;
    int axis = -1;
    float sign = 0;
    for (int a = 0; a < 3; ++a) {
        float oa = o[a], da = d[a], ha = h[a];
        if (std::fabs(da) < 1e-12f) {
            if (oa < -ha || oa > ha) return false;
            continue;
        }
        float n = (-ha - oa) / da, f = (ha - oa) / da;
        float s = -1;
        if (n > f) {
            std::swap(n, f);
            s = 1;
        }
        if (n > t0) {
            t0 = n;
            axis = a;
            sign = s;
        }
        if (f < t1) t1 = f;
        if (t0 > t1) return false;
    }
    if (axis < 0 || t0 < 0) return false;  // on the surface and heading out
    Vec3 n{};
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    hit.distance = t0;
    hit.normal = rotation * n;
    return true;
}

namespace detail {

// First entry of the ray into a sphere centred at `c` (origin outside).
inline bool EnterSphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
    Vec3 m = o - c;
    float b = Vec3::Dot(m, d);
    float cc = m.SqrLength() - r * r;
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace detail

inline bool RaySphere(const Ray& ray, float maxDistance, Vec3 center, float radius, RayShapeHit& hit) {
    if ((ray.origin - center).SqrLength() < radius * radius) return false;
    float t;
    if (!detail::EnterSphere(ray.origin, ray.direction, center, radius, t) || t > maxDistance) return false;
    hit.distance = t;
    hit.normal = (ray.GetPoint(t) - center).Normalized();
    return true;
}

// The capsule's axis is the y axis of `rotation`.
inline bool RayCapsule(const Ray& ray, float maxDistance, Vec3 center, Quat rotation, float r, float hh,
                       RayShapeHit& hit) {
    Quat inv = rotation.Inverse();
    Vec3 o = inv * (ray.origin - center);
    Vec3 d = inv * ray.direction;
    Vec3 nearest{0, std::clamp(o.y, -hh, hh), 0};
    if ((o - nearest).SqrLength() < r * r) return false;

    float best = maxDistance;
    bool found = false;
    Vec3 normal;
    // The curved side, between the caps' centres.
    float a = d.x * d.x + d.z * d.z;
    if (a > 1e-12f) {
        float b = o.x * d.x + o.z * d.z;
        float c = o.x * o.x + o.z * o.z - r * r;
        float disc = b * b - a * c;
        if (disc >= 0) {
            float t = (-b - std::sqrt(disc)) / a;
            float y = o.y + d.y * t;
            if (t >= 0 && t <= best && y >= -hh && y <= hh) {
                best = t;
                found = true;
                normal = Vec3{o.x + d.x * t, 0, o.z + d.z * t}.Normalized();
            }
        }
    }
    // The caps.
    for (float cy : {-hh, hh}) {
        Vec3 cc{0, cy, 0};
        float t;
        if (detail::EnterSphere(o, d, cc, r, t) && t <= best) {
            best = t;
            found = true;
            normal = (o + d * t - cc).Normalized();
        }
    }
    if (!found) return false;
    hit.distance = best;
    hit.normal = rotation * normal;
    return true;
}

}  // namespace engine
