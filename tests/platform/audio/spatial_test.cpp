/*
 * Checks the pure geometry of spatial sound: how gain falls with distance, and how world points
 * map into the listener's own axes.
 */
#include "platform/audio/audio_spatial.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DistanceGain, FadesPerRolloff) {
    struct Case {
        Rolloff rolloff;
        float distance, gain;
    };
    // With distances 2 and 20, linear at 11 gives (20 - 11) / (20 - 2) = 0.5. Inverse gives 2 / 4
    // = 0.5 and stops falling at 20, holding 2 / 20 = 0.1.
    const Case cases[] = {
        {Rolloff::Linear, 0.0f, 1.0f},  {Rolloff::Linear, 2.0f, 1.0f},   {Rolloff::Linear, 11.0f, 0.5f},
        {Rolloff::Linear, 20.0f, 0.0f}, {Rolloff::Linear, 99.0f, 0.0f},  {Rolloff::Inverse, 1.0f, 1.0f},
        {Rolloff::Inverse, 4.0f, 0.5f}, {Rolloff::Inverse, 20.0f, 0.1f}, {Rolloff::Inverse, 99.0f, 0.1f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DistanceGain(c.rolloff, c.distance, 2.0f, 20.0f), c.gain, 1e-6f)
            << static_cast<int>(c.rolloff) << " at " << c.distance;
    }
}

TEST(AudioListenerFrame, PutsPointsInTheListenersFrame) {
    AudioListenerFrame listener;
    // Turned to face +x: what lies at +z is now on the left.
    listener.Set({1, 2, 3}, {1, 0, 0}, Vec3::Up());
    // The point is 10 along +z from the listener, which becomes 10 to the left, so x is -10.
    Vec3 local = listener.ToLocal({1, 2, 13});
    EXPECT_NEAR(local.x, -10.0f, 1e-5f);
    EXPECT_NEAR(local.y, 0.0f, 1e-5f);
    EXPECT_NEAR(local.z, 0.0f, 1e-5f);
    EXPECT_NEAR(listener.ToLocal({6, 2, 3}).z, 5.0f, 1e-5f);

    listener.Set({0, 0, 0}, Vec3::Up(), Vec3::Up());  // degenerate: keeps facing +x
    EXPECT_NEAR(listener.Forward().x, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
