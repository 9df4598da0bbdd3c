/*
 * Exercises voices on a null device whose clock moves only when a test updates it, so playback can
 * be checked to the exact step. A voice takes one of four device slots when it plays and gives it
 * back when it ends, is stopped or is destroyed. The early tests follow one voice through playing,
 * looping, pausing and replaying. The later ones fill the slots and check who loses one to a
 * newcomer: priority decides first, then the current gain, then age.
 */
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_voice.h"
#include "platform/log/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// Steps and lengths are powers of two apart, so clocks add up exactly.
constexpr float kStep = 1.0f / 64.0f;

std::shared_ptr<const AudioClip> Silence(float seconds, std::string name = "clip") {
    constexpr int kRate = 1024;
    std::vector<float> samples(static_cast<size_t>(seconds * kRate), 0.0f);
    return AudioClip::FromSamples(std::move(name), samples, 1, kRate);
}

// Headless: the null device on a fixed frame step.
class NullDevice : public ::testing::Test {
protected:
    void Advance(float seconds) {
        // Time passes in single frames rather than one jump: Advance(0.875f) makes 56 updates of
        // 1/64 s. Rounding to the nearest count keeps a float error from dropping a step.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) device->Update(kStep);
    }

    // Returns a stopped voice holding the shared one-second clip. With the defaults, voices are
    // equal in gain and priority, so only their age can tell them apart.
    std::unique_ptr<AudioVoice> Voice(float volume = 1.0f, int priority = 0) {
        auto v = std::make_unique<AudioVoice>(device);
        v->SetClip(second);
        v->SetVolume(volume);
        v->SetPriority(priority);
        return v;
    }

    // Four slots are few enough for a test to fill, and a fifth voice then forces a choice.
    std::shared_ptr<AudioDevice> device = AudioDevice::Open({.nullDevice = true, .maxVoices = 4});
    std::shared_ptr<const AudioClip> second = Silence(1.0f);
};

TEST_F(NullDevice, IsNullWhenAsked) {
    EXPECT_TRUE(device->IsNull());
    EXPECT_EQ(device->MaxVoices(), 4);
}

TEST_F(NullDevice, PlaybackEndsAfterTheClipLength) {
    AudioVoice voice(device);
    voice.SetClip(second);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());

    Advance(0.875f);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0.875f);
    EXPECT_EQ(device->ActiveVoices(), 1);

    Advance(0.125f);
    EXPECT_FALSE(voice.IsPlaying());
    // Once ended, a voice reads zero rather than the clip length.
    EXPECT_EQ(voice.Time(), 0.0f);
    EXPECT_EQ(device->ActiveVoices(), 0);
}

TEST_F(NullDevice, PitchScalesTheTimeToTheEnd) {
    AudioVoice voice(device);
    voice.SetClip(second);
    voice.SetPitch(2.0f);
    voice.Play();
    // At pitch 2 the one-second clip lasts 0.5 s. One step earlier, 31 steps have covered 31/32 s
    // of it.
    Advance(0.5f - kStep);
    EXPECT_TRUE(voice.IsPlaying());
    Advance(kStep);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(NullDevice, LoopingNeverEnds) {
    AudioVoice voice(device);
    voice.SetClip(second);
    voice.SetLoop(true);
    voice.Play();
    Advance(60.25f);
    EXPECT_TRUE(voice.IsPlaying());
    // The time is the position within the current pass: 60.25 s is sixty whole passes and 0.25 s.
    EXPECT_EQ(voice.Time(), 0.25f);

    voice.SetLoop(false);  // lets the current pass finish
    // The pass stands at 0.25 s, so 0.75 s remain; the two advances check the steps on both sides
    // of its end.
    Advance(0.75f - kStep);
    EXPECT_TRUE(voice.IsPlaying());
    Advance(kStep);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(NullDevice, StopThenReplayStartsOver) {
    AudioVoice voice(device);
    voice.SetClip(second);
    voice.Play();
    Advance(0.5f);
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0.0f);
    EXPECT_EQ(device->ActiveVoices(), 0);

    voice.Play();
    Advance(0.5f);
    voice.Play();  // replaying while playing restarts too
    // Without a restart the clip would have run out here, since 0.5 + 0.875 is more than its one
    // second.
    Advance(0.875f);
    EXPECT_TRUE(voice.IsPlaying());
    Advance(0.125f);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(NullDevice, PauseHoldsTheVoiceWhereItWas) {
    AudioVoice voice(device);
    voice.SetClip(second);
    voice.Play();
    Advance(0.375f);
    voice.Pause();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_TRUE(voice.IsPaused());
    // Five seconds is well past the clip's end, so a clock that kept running would show.
    Advance(5.0f);
    EXPECT_EQ(voice.Time(), 0.375f);

    voice.Resume();
    EXPECT_TRUE(voice.IsPlaying());
    // 0.375 s were played before the pause, which leaves 0.625 s.
    Advance(0.625f - kStep);
    EXPECT_TRUE(voice.IsPlaying());
    Advance(kStep);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_FALSE(voice.IsPaused());
}

TEST_F(NullDevice, GlobalPauseHoldsAllButVoicesThatIgnoreIt) {
    AudioVoice level(device), menu(device);
    level.SetClip(second);
    menu.SetClip(second);
    menu.SetIgnorePause(true);
    level.Play();
    Advance(0.5f);

    device->SetPaused(true);
    // Started while the device is paused, yet it must run through its whole second during the two
    // that follow, while the other voice stays at 0.5 s.
    menu.Play();
    Advance(2.0f);
    EXPECT_TRUE(level.IsPlaying());  // held, not ended
    EXPECT_EQ(level.Time(), 0.5f);
    EXPECT_FALSE(menu.IsPlaying());

    device->SetPaused(false);
    Advance(0.5f);
    EXPECT_FALSE(level.IsPlaying());
}

TEST_F(NullDevice, AVoiceStartedDuringThePauseWaitsForIt) {
    AudioVoice voice(device);
    voice.SetClip(second);
    device->SetPaused(true);
    voice.Play();
    Advance(3.0f);
    // A held voice counts as playing, unlike one paused by its own Pause, which reports false.
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0.0f);
}

TEST_F(NullDevice, PooledVoicesAreReusedForOtherClips) {
    auto shortClip = Silence(0.25f, "short");
    std::vector<std::unique_ptr<AudioVoice>> pool;
    for (int i = 0; i < 4; ++i) pool.push_back(Voice());

    for (int round = 0; round < 25; ++round) {
        for (auto& voice : pool) {
            // Odd rounds use the quarter-second clip and even ones the full second, so after 0.25
            // s only the odd rounds have ended. A length left over from the previous clip would
            // break one or the other.
            voice->SetClip(round % 2 ? shortClip : second);
            voice->Play();
        }
        Advance(0.25f);
        for (auto& voice : pool) EXPECT_EQ(voice->IsPlaying(), round % 2 == 0) << "round " << round;
        // In even rounds the voices are still playing and hold all four slots; stopping them lets
        // the next round change clips on idle voices.
        for (auto& voice : pool) voice->Stop();
    }
    EXPECT_EQ(device->ActiveVoices(), 0);
}

TEST_F(NullDevice, ChangingTheClipStopsTheVoice) {
    AudioVoice voice(device);
    voice.SetClip(second);
    voice.Play();
    voice.SetClip(Silence(0.5f));
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play();
    // Half a second is enough only if the new clip's length has replaced the old one.
    Advance(0.5f);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(NullDevice, DestroyingAPlayingVoiceFreesItsSlot) {
    {
        auto voice = Voice();
        voice->Play();
        EXPECT_EQ(device->ActiveVoices(), 1);
    }
    EXPECT_EQ(device->ActiveVoices(), 0);
    // One more update after the voice is gone, to exercise the device once its slot has been
    // emptied.
    Advance(kStep);
}

TEST_F(NullDevice, PlayWithoutAClipIsAnError) {
    log::Capture cap;
    AudioVoice voice(device);
    voice.Play();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_TRUE(cap.Contains("no clip"));
}

TEST_F(NullDevice, WhenFullTheQuietestVoiceIsStolen) {
    auto a = Voice(0.5f), b = Voice(0.1f), c = Voice(0.9f), d = Voice(0.6f);
    // These four fill the device. The voice that comes next has priority 0 like them, so the
    // lowest gain, 0.1, decides.
    for (auto* v : {a.get(), b.get(), c.get(), d.get()}) v->Play();
    auto late = Voice();
    late->Play();
    EXPECT_TRUE(late->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_TRUE(a->IsPlaying() && c->IsPlaying() && d->IsPlaying());
    EXPECT_EQ(device->ActiveVoices(), 4);
}

TEST_F(NullDevice, AmongEquallyLoudVoicesTheOldestIsStolen) {
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < 5; ++i) {
        voices.push_back(Voice());
        voices.back()->Play();
        // A step between starts gives each voice a different age. The fifth start finds the device
        // full and takes the slot of the first.
        Advance(kStep);
    }
    EXPECT_FALSE(voices[0]->IsPlaying());
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(voices[static_cast<size_t>(i)]->IsPlaying()) << i;
}

// The music is by far the quietest voice, but its priority of 10 protects it: the newcomer has to
// take a slot from one of the louder shots at priority 0.
TEST_F(NullDevice, PriorityOutranksLoudness) {
    auto music = Voice(0.05f, 10);
    music->Play();
    std::vector<std::unique_ptr<AudioVoice>> shots;
    for (int i = 0; i < 3; ++i) {
        shots.push_back(Voice());
        shots.back()->Play();
    }
    auto another = Voice(1.0f);
    another->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(another->IsPlaying());

    // Nothing of lower priority may take a slot from higher ones.
    std::vector<std::unique_ptr<AudioVoice>> important;
    // The slots now hold the music and three voices of priority 0. Each new voice displaces one of
    // those three, which leaves four voices at priority 10.
    for (int i = 0; i < 3; ++i) {
        important.push_back(Voice(1.0f, 10));
        important.back()->Play();
    }
    auto minor = Voice(1.0f, 0);
    minor->Play();
    // A refused Play leaves the voice stopped.
    EXPECT_FALSE(minor->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(NullDevice, GainFollowsTheMixerRouting) {
    AudioMixer mixer("Main");
    auto sound = mixer.AddGroup("Sound");
    auto voice = Voice(0.5f);
    voice->SetOutput(sound);
    mixer.SetFloat("Master", -20.0f);
    // The voice's own 0.5 times Master's 0.1 gives 0.05, with Sound still at 0 dB.
    EXPECT_NEAR(voice->Gain(), 0.05f, 1e-5f);
    mixer.SetFloat("Sound", kSilenceDb);
    EXPECT_EQ(voice->Gain(), 0.0f);
}

TEST_F(NullDevice, SilencedByDistanceVoicesAreStolenFirst) {
    device->SetListener({0, 0, 0}, Vec3::Forward());
    auto far = Voice();
    far->SetSpatial(true);
    far->SetRolloff(Rolloff::Linear);
    far->SetDistances(1.0f, 20.0f);
    // At 30 the voice is beyond its linear maximum of 20, so its gain is zero although its volume
    // is 1.
    far->SetPosition({0, 0, 30});
    far->Play();
    std::vector<std::unique_ptr<AudioVoice>> near;
    // Three voices take the free slots and the fourth needs one more. Had volume alone counted,
    // one of these at 0.2 would have lost its slot instead.
    for (int i = 0; i < 4; ++i) {
        near.push_back(Voice(0.2f));
        near.back()->Play();
    }
    EXPECT_FALSE(far->IsPlaying());
}

}  // namespace
}  // namespace engine
