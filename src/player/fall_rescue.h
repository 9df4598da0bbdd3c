#pragma once
// The safety net under every level, on the player's body. Nothing lies
// under a level, so a player who falls through a hole (a section's floor
// still asleep, a gap in the brushes) would fall for ever. This keeps the
// last few places where the body stood on solid ground outside every
// damage or death volume, with the way it faced, and when the body drops
// far below the level (well under its lowest solid, or much further under
// the last ground than any drop a level has) it puts the body back on the
// newest of them whose ground still stands, facing as it faced there. No
// death, nothing lost, no save: a rescue means a fault in the level, and it
// says so on the error channel with the level and the place.
//
// A held body (loading screen, menu, death) has its movement switched off
// and cannot fall; the net watches only a body that moves.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <deque>
#include <optional>

class FallRescue : public engine::Component {
public:
    float belowLowest = 10;  // how far under the level's lowest solid a body is lost
    float longestDrop = 30;  // more than any real drop in our levels
    float spacing = 1;       // places kept at least this far apart

    static void Reflect(engine::Fields<FallRescue>& f) {
        f("belowLowest", &FallRescue::belowLowest)("longestDrop", &FallRescue::longestDrop)("spacing", &FallRescue::spacing);
    }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Place {
        engine::Vec3 at;  // the body's origin
        float yaw = 0;    // degrees about y
    };

    bool Moving() const;
    void Remember();
    // Solid ground under the body's middle at `at`, and no harm in reach.
    bool SafeAt(engine::Vec3 at) const;
    bool GroundStandsAt(engine::Vec3 at) const;
    bool InHarm(engine::Vec3 at) const;
    void PutBack();

    std::deque<Place> places_;  // newest last
    std::optional<float> lowest_;  // the lowest point of the level's solids, found at the start
    engine::Vec3 lastGround_;      // where the body last stood on anything: where a fall starts
    engine::Vec3 checkedAt_;       // where its ground was last looked at
};
