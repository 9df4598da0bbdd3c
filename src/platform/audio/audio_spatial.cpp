/*
 * Turns a distance into a gain, and a world point into listener coordinates, using plain vector
 * arithmetic.
 */
#include "platform/audio/audio_spatial.h"

#include <algorithm>

namespace engine {

float DistanceGain(Rolloff rolloff, float distance, float minDistance, float maxDistance) {
    // Past this test a linear divisor is positive, since min < distance < max. With min 1 and max
    // 50, Linear at 25.5 gives 24.5 / 49 = 0.5, and Inverse at 4 gives 0.25.
    if (distance <= minDistance) return 1.0f;
    switch (rolloff) {
        case Rolloff::Linear:
            if (distance >= maxDistance) return 0.0f;
            return (maxDistance - distance) / (maxDistance - minDistance);
        case Rolloff::Inverse: return minDistance / std::min(distance, maxDistance);
    }
    return 1.0f;
}

void AudioListenerFrame::Set(Vec3 position, Vec3 forward, Vec3 up) {
    position_ = position;
    Vec3 f = forward.Normalized();
    Vec3 r = Vec3::Cross(up, f).Normalized();  // left-handed: up x forward points right
    // The position is already stored, so the listener still moves when its orientation is
    // rejected.
    if (f == Vec3{} || r == Vec3{}) return;
    forward_ = f;
    right_ = r;
    // Rebuilt because the given up need not be perpendicular to forward.
    up_ = Vec3::Cross(f, r);
}

Vec3 AudioListenerFrame::ToLocal(Vec3 world) const {
    Vec3 d = world - position_;
    return {Vec3::Dot(d, right_), Vec3::Dot(d, up_), Vec3::Dot(d, forward_)};
}

}  // namespace engine
