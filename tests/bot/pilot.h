#pragma once
// Finds the way to a goal over the navigation mesh and says, frame by
// frame, which way to walk: toward the next corner of the way, planned
// again twice a second from wherever the bot stands, stepping round death
// volumes. It also keeps watch on progress: how long the bot has not come
// nearer its goal.

#include "bot/way.h"

#include <optional>

namespace playtest {

class LevelMap;

class Pilot {
public:
    // A new goal; `arrive` is how near (seen from above) counts as there.
    // Hazards are stepped round unless the goal is one.
    void Head(engine::Vec3 target, float arrive, bool intoHazard = false);
    void Stop() { target_.reset(); }
    bool HasTarget() const { return target_.has_value(); }

    // The way to walk from `at` this frame; none once there or when no way is known.
    std::optional<engine::Vec3> Steer(engine::Vec3 at, const LevelMap& map, float dt);

    bool Arrived() const { return arrived_; }
    // Seconds since the bot last came a good step nearer its goal.
    float Stalled() const { return stalled_; }
    const Way& way() const { return way_; }

private:
    void Plan(engine::Vec3 at, const LevelMap& map);

    std::optional<engine::Vec3> target_;
    float arrive_ = 0.5f;
    bool intoHazard_ = false;
    Way way_;
    float sincePlan_ = 0;
    float best_ = 0;  // the shortest way left seen so far
    float stalled_ = 0;
    bool arrived_ = false;
};

// Seen from above.
float LevelDistance(engine::Vec3 a, engine::Vec3 b);

}  // namespace playtest
