#include "bot/pilot.h"

#include "bot/level_map.h"

#include <cmath>

using engine::Vec3;

namespace playtest {
namespace {

constexpr float kReplanSeconds = 0.5f;
constexpr float kProgressStep = 0.5f;  // nearer by this much counts as progress
constexpr float kCornerReached = 0.35f;
constexpr float kHazardMargin = 0.6f;  // the capsule's half width and a little more

Vec3 Level(Vec3 v) { return {v.x, 0, v.z}; }

Vec3 Turned(Vec3 v, float degrees) {
    const float r = degrees * 0.0174532925f;
    return {v.x * std::cos(r) + v.z * std::sin(r), 0, -v.x * std::sin(r) + v.z * std::cos(r)};
}

}  // namespace

float LevelDistance(Vec3 a, Vec3 b) { return Level(a - b).Length(); }

void Pilot::Head(Vec3 target, float arrive, bool intoHazard) {
    const bool same = target_ && Vec3::Distance(*target_, target) < 0.05f;
    target_ = target;
    arrive_ = arrive;
    intoHazard_ = intoHazard;
    if (same) return;
    way_ = {};
    sincePlan_ = kReplanSeconds;  // plan at the next step
    best_ = 1e9f;
    stalled_ = 0;
    arrived_ = false;
}

void Pilot::Plan(Vec3 at, const LevelMap& map) {
    way_ = FindWay(at, *target_, map);
    sincePlan_ = 0;
    const float left = way_.path.corners.size() > 1 ? way_.path.Length() : LevelDistance(at, *target_);
    if (left < best_ - kProgressStep) {
        best_ = left;
        stalled_ = 0;
    }
}

std::optional<Vec3> Pilot::Steer(Vec3 at, const LevelMap& map, float dt) {
    if (!target_) return std::nullopt;
    stalled_ += dt;
    sincePlan_ += dt;
    if (sincePlan_ >= kReplanSeconds) Plan(at, map);
    arrived_ = LevelDistance(at, *target_) <= arrive_ && std::fabs(at.y - target_->y) < 2;
    if (arrived_) {
        stalled_ = 0;
        return std::nullopt;
    }
    // The first corner is where the bot stands; the next is the first it has
    // neither reached nor passed (nearer the one after than it is itself).
    Vec3 next = *target_;
    const auto& corners = way_.path.corners;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const bool last = i + 1 == corners.size();
        const bool passed = !last && LevelDistance(at, corners[i + 1]) < LevelDistance(corners[i], corners[i + 1]);
        if (last || (LevelDistance(at, corners[i]) > kCornerReached && !passed)) {
            next = corners[i];
            break;
        }
    }
    Vec3 way = Level(next - at);
    if (way.SqrLength() < 1e-6f) return std::nullopt;
    way = way.Normalized();
    // A death volume ahead: the nearest turn that keeps clear of it.
    if (!intoHazard_ && map.HazardOn(at, at + way * 1.2f, kHazardMargin)) {
        for (float turn : {30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f}) {
            const Vec3 side = Turned(way, turn);
            if (!map.HazardOn(at, at + side * 1.2f, kHazardMargin)) return side;
        }
    }
    return way;
}

}  // namespace playtest
