/*
 * Checks how decibel settings become linear gains and how those gains multiply along a chain of
 * mixer groups. Most tests share one tree, in which Footsteps feeds Sound and both Sound and Music
 * feed Master; they set parameters by name in decibels and read the result from a group's
 * effective gain. Some tests route a second mixer into Sound, so that its groups pass through both
 * Masters. The last tests cover clamping, unknown names and NaN, using captured log errors to tell
 * the refusals apart.
 */
#include "platform/audio/audio_mixer.h"
#include "platform/log/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(DecibelsToGain, FollowsTheDecibelScaleDownToSilence) {
    struct Case {
        float dB;
        float gain;
    };
    // Twenty decibels are a factor of ten, so -50 dB is 10^(-50/20) = 0.0031623. The row at -79.9
    // dB still has a small gain, while kSilenceDb and lower give exactly zero, as does NaN.
    const Case cases[] = {
        {0.0f, 1.0f},         {-6.0206f, 0.5f},    {-20.0f, 0.1f},  {20.0f, 10.0f}, {-50.0f, 0.0031623f},
        {-79.9f, 1.0116e-4f}, {kSilenceDb, 0.0f},  {-120.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    // The tolerance is 0.1% of the expected gain, so tiny gains are checked as strictly as large
    // ones. The added 1e-9 keeps it above zero for the silent rows.
    for (const Case& c : cases) EXPECT_NEAR(DecibelsToGain(c.dB), c.gain, c.gain * 1e-3f + 1e-9f) << c.dB << " dB";
}

// The game's layout: one main mixer with Music and Sound groups, and a
// weapons mixer whose Master feeds Sound.
class MixerTree : public ::testing::Test {
protected:
    MixerTree() {
        music = main.AddGroup("Music");
        sound = main.AddGroup("Sound");
        footsteps = main.AddGroup("Footsteps", "Sound");
    }

    AudioMixer main{"Main"};
    std::shared_ptr<AudioMixerGroup> music, sound, footsteps;
};

TEST_F(MixerTree, EffectiveGainIsTheProductOfTheChain) {
    struct Case {
        float master, music, sound, footsteps;
        float musicGain, footstepsGain;
    };
    // With Master, Sound and Footsteps each at -6.0206 dB, footsteps gets 0.5 * 0.5 * 0.5 = 0.125,
    // while music passes only Master and gets 0.5.
    const Case cases[] = {
        {0, 0, 0, 0, 1.0f, 1.0f},
        {-20, 0, 0, 0, 0.1f, 0.1f},
        {-20, -20, 0, 0, 0.01f, 0.1f},
        {0, 0, -20, -20, 1.0f, 0.01f},
        {-6.0206f, 0, -6.0206f, -6.0206f, 0.5f, 0.125f},
        {0, kSilenceDb, 0, 0, 0.0f, 1.0f},
        {kSilenceDb, 0, 0, 0, 0.0f, 0.0f},  // a silent root silences everything under it
        {0, 0, 10, -10, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // The mixer keeps its values between rows, so each row sets all four.
        main.SetFloat("Master", c.master);
        main.SetFloat("Music", c.music);
        main.SetFloat("Sound", c.sound);
        main.SetFloat("Footsteps", c.footsteps);
        SCOPED_TRACE(::testing::Message() << c.master << "/" << c.music << "/" << c.sound << "/" << c.footsteps);
        EXPECT_NEAR(music->EffectiveGain(), c.musicGain, 1e-4f);
        EXPECT_NEAR(footsteps->EffectiveGain(), c.footstepsGain, 1e-4f);
    }
}

TEST_F(MixerTree, AMixerRoutedIntoAnotherFollowsItButKeepsItsOwnMaster) {
    AudioMixer weapons("Weapons", sound);
    auto shots = weapons.AddGroup("Shots");

    main.SetFloat("Sound", -20.0f);
    weapons.SetFloat("Master", -20.0f);
    // Sound and the weapons Master each contribute 0.1, giving 0.01.
    EXPECT_NEAR(shots->EffectiveGain(), 0.01f, 1e-5f);
    EXPECT_NEAR(main.Master()->EffectiveGain(), 1.0f, 1e-6f);  // the child's Master is not the parent's
}

TEST_F(MixerTree, RoutedGroupsOutliveTheirMixer) {
    std::shared_ptr<AudioMixerGroup> shots;
    {
        AudioMixer weapons("Weapons", sound);
        shots = weapons.AddGroup("Shots");
        weapons.SetFloat("Master", -20.0f);
    }
    // Set after the weapons mixer is gone: the surviving group must keep its old Master's -20 dB
    // and still follow changes further up the chain.
    main.SetFloat("Sound", -20.0f);
    EXPECT_NEAR(shots->EffectiveGain(), 0.01f, 1e-5f);
}

TEST_F(MixerTree, VolumesAreClampedAndReadBack) {
    main.SetFloat("Music", -200.0f);
    EXPECT_EQ(main.GetFloat("Music"), kSilenceDb);
    main.SetFloat("Music", 60.0f);
    EXPECT_EQ(main.GetFloat("Music"), kMaxVolumeDb);
    EXPECT_EQ(main.GetFloat("Nope"), std::nullopt);
}

TEST_F(MixerTree, BadParametersAndGroupsAreLoggedAndIgnored) {
    log::Capture cap;
    EXPECT_FALSE(main.SetFloat("Voices", -10.0f));
    EXPECT_FALSE(main.AddGroup("Music"));
    EXPECT_FALSE(main.AddGroup("Ambience", "Weather"));
    main.SetFloat("Sound", -10.0f);
    // The result says that the parameter exists, not that the value was taken: NaN returns true,
    // logs an error and leaves -10 dB in place.
    EXPECT_TRUE(main.SetFloat("Sound", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(main.GetFloat("Sound"), -10.0f);

    auto errors = cap.Errors();
    // An assertion, because the checks below index into the list.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_THAT(errors[0], HasSubstr("'Voices'"));
    EXPECT_THAT(errors[1], HasSubstr("'Music' already exists"));
    EXPECT_THAT(errors[2], HasSubstr("'Weather'"));
    EXPECT_THAT(errors[3], HasSubstr("not a number"));
}

}  // namespace
}  // namespace engine
