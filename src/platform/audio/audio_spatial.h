#pragma once
// How a positional voice is heard: its direction in the listener's frame and
// its distance attenuation. Computed here rather than by OpenAL so that the
// null device and the real one agree on every gain.

#include "platform/math/vec.h"

namespace engine {

enum class Rolloff {
    Linear,   // full volume up to the min distance, silent from the max distance on
    Inverse,  // min/distance past the min distance, held from the max distance on
};

// Gain in [0, 1] for a voice `distance` metres from the listener.
float DistanceGain(Rolloff rolloff, float distance, float minDistance, float maxDistance);

// The listener (the camera) as an orthonormal frame in world space.
class AudioListenerFrame {
public:
    AudioListenerFrame() = default;
    // A degenerate orientation (zero forward, or forward along up) keeps the previous axes.
    void Set(Vec3 position, Vec3 forward, Vec3 up);

    Vec3 Position() const { return position_; }
    Vec3 Forward() const { return forward_; }
    Vec3 Up() const { return up_; }
    Vec3 Right() const { return right_; }

    // A world point in listener space: x right, y up, z ahead.
    Vec3 ToLocal(Vec3 world) const;

private:
    Vec3 position_;
    Vec3 forward_ = Vec3::Forward();
    Vec3 up_ = Vec3::Up();
    Vec3 right_ = Vec3::Right();
};

}  // namespace engine
