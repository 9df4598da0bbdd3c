/*
 * Drives audio sources through a stepped world on the null device, from a clip named by resource
 * path to the end of its playback. Each test first gets a freshly written content folder with one
 * clip and two mixers, then creates objects, plays their sources and steps the world to let time
 * pass. Clips and mixers are found by name under the resource root, so the root must be set before
 * a source plays.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/register.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A content folder with a half-second clip and a mixer routed into another.
fs::path MakeContent() {
    // One folder per test: ctest runs them in parallel.
    fs::path root = fs::path(SHOOTER_BINARY_DIR) / "test-data" /
                    ("audio-source-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run left, so that a test sees only the files written here.
    fs::remove_all(root);
    fs::create_directories(root / "Resources/Sounds");
    fs::create_directories(root / "Resources/Audio/Mixers");
    // 22050 / 2 = 11025 samples at 22050 Hz last half a second.
    std::vector<float> samples(22050 / 2, 0.25f);
    SaveWav(*AudioClip::FromSamples("beep", samples, 1, 22050), root / "Resources/Sounds/Beep.wav");
    std::ofstream(root / "Resources/Audio/Mixers/Master.json") << R"({"groups": []})";
    // The output entry feeds this mixer into Master, which makes the gain chain span two files.
    std::ofstream(root / "Resources/Audio/Mixers/Sfx.json")
        << R"({"output": "Master", "groups": [{"name": "Weapons"}]})";
    return root;
}

// Member initializers run before the constructor body, so audio is installed before the types are
// registered and the resource root is set. The world must stay declared above audio, whose
// initializer uses it.
struct AudioSourceTest : ::testing::Test {
    AudioSourceTest() {
        log::SetConsoleEnabled(false);
        RegisterAudioTypes();
        Resources::SetRoot(MakeContent());
    }
    World world;
    AudioSystem* audio = InstallAudio(world, {.nullDevice = true});
    void Run(float seconds) {
        // The margin absorbs rounding in the summed float steps: Run(0.4f) must take 8 steps, and
        // a sum just short of 0.4 would otherwise add a ninth.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) world.Step(0.05f);
    }
};

TEST_F(AudioSourceTest, PlaysItsClipForTheClipsLength) {
    auto* src = world.CreateObject("S")->AddComponent<AudioSource>();
    src->clip = "sounds/beep";  // resource paths ignore case
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Run(0.4f);
    EXPECT_TRUE(src->isPlaying());
    // Brings the total to 0.6 s, past the clip's 0.5 s.
    Run(0.2f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, MixerChainsSetTheGain) {
    auto* src = world.CreateObject("S")->AddComponent<AudioSource>();
    src->clip = "Sounds/Beep";
    src->output = "Sfx/Weapons";
    src->spatial = false;
    src->loop = true;
    src->Play();
    audio->Mixer("Master")->SetFloat("Master", -6.0206f);
    audio->Mixer("Sfx")->SetFloat("Weapons", -6.0206f);
    // Weapons and the main Master each halve the signal: 0.5 * 0.5 = 0.25. The Master of Sfx was
    // not touched.
    EXPECT_NEAR(audio->Group("Sfx/Weapons")->EffectiveGain(), 0.25f, 1e-3f);
    Run(2);
    EXPECT_TRUE(src->isPlaying());  // looping
}

TEST_F(AudioSourceTest, DisablingStopsAndMissingContentIsLogged) {
    log::Capture cap;
    auto* go = world.CreateObject("S");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = "Sounds/Beep";
    src->loop = true;
    src->Play();
    // The clip loops, so it could not have ended by itself; only the deactivation can have stopped
    // it.
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());

    auto* bad = world.CreateObject("B")->AddComponent<AudioSource>();
    bad->clip = "Sounds/Nothing";
    bad->output = "NoMixer";
    bad->Play();
    EXPECT_FALSE(bad->isPlaying());
    EXPECT_TRUE(cap.Contains("Sounds/Nothing"));
    EXPECT_TRUE(cap.Contains("NoMixer"));
}

TEST_F(AudioSourceTest, TimeScaleZeroHoldsSounds) {
    auto* src = world.CreateObject("S")->AddComponent<AudioSource>();
    src->clip = "Sounds/Beep";
    src->Play();
    // The time scale is global to the process, not part of the world, so it has to go back to 1
    // for the clip to finish.
    Time::SetTimeScale(0);
    Run(2);
    EXPECT_LT(src->time(), 0.1f);
    EXPECT_TRUE(src->isPlaying());
    Time::SetTimeScale(1);
    Run(1);
    EXPECT_FALSE(src->isPlaying());
}

}  // namespace
