// The game-facing behaviour on OpenAL Soft itself, on its null output (or
// its wave-file output, to listen to the mix). Sources there end in real
// time, so the waits below are generous deadlines, not timings. OpenAL Soft
// reads its configuration once per process: ctest runs every test in a
// process of its own; a test that finds OpenAL configured otherwise skips.

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_voice.h"
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Sets environment variables for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv& Set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
        return *this;
    }
    ~ScopedEnv() {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::shared_ptr<const AudioClip> Tone(float seconds) {
    constexpr int kRate = 22050;
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.125f * static_cast<float>(i));
    return AudioClip::FromSamples("tone", samples, 1, kRate);
}

void WaitWhilePlaying(AudioDevice& device, const AudioVoice& voice) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (voice.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device.Update(0.005f);
    }
}

class OpenAlDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ScopedEnv env;
        env.Set("ALSOFT_DRIVERS", "null");
        device = AudioDevice::Open();
        if (device->IsNull()) GTEST_SKIP() << "OpenAL Soft's null output is not available in this process";
    }

    std::shared_ptr<AudioDevice> device;
};

TEST_F(OpenAlDevice, PlaysStopsAndEndsByTheSourceState) {
    AudioVoice loop(device), shot(device);
    loop.SetClip(Tone(0.05f));
    loop.SetLoop(true);
    loop.Play();
    shot.SetClip(Tone(0.05f));
    shot.SetSpatial(true);
    shot.SetPosition({3, 0, 3});
    shot.Play();

    WaitWhilePlaying(*device, shot);
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying());

    loop.Pause();
    device->Update(0.01f);
    EXPECT_TRUE(loop.IsPaused());
    loop.Resume();
    loop.Stop();
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_EQ(device->ActiveVoices(), 0);
}

TEST_F(OpenAlDevice, GlobalPauseHoldsSources) {
    AudioVoice voice(device);
    voice.SetClip(Tone(0.05f));
    device->SetPaused(true);
    voice.Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    device->Update(0.15f);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0.0f);

    device->SetPaused(false);
    WaitWhilePlaying(*device, voice);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(OpenAlDevice, ASecondDeviceRunsSilently) {
    log::Capture cap;
    auto second = AudioDevice::Open();
    EXPECT_TRUE(second->IsNull());
    EXPECT_TRUE(cap.Contains("already open"));
}

TEST(OpenAlMissing, NoOutputMeansTheNullDeviceAndAnError) {
    ScopedEnv env;
    env.Set("ALSOFT_DRIVERS", "no-such-driver");
    log::Capture cap;
    auto device = AudioDevice::Open();
    if (!device->IsNull()) GTEST_SKIP() << "OpenAL Soft was configured earlier in this process";
    EXPECT_TRUE(cap.Contains("no audio device could be opened"));

    AudioVoice voice(device);  // and the game goes on, timed by Update
    voice.SetClip(Tone(0.5f));
    voice.Play();
    device->Update(0.25f);
    EXPECT_TRUE(voice.IsPlaying());
    device->Update(0.25f);
    EXPECT_FALSE(voice.IsPlaying());
}

// Renders through OpenAL Soft's wave-file output and measures each channel:
// the listener's left and right must come out on the matching channels, and
// distance must fade the real mix as it fades the null device's gains.
class OpenAlRender : public ::testing::Test {
protected:
    struct Levels {
        double left = 0, right = 0;
    };

    void SetUp() override {
        dir_ = std::filesystem::path(SHOOTER_BINARY_DIR) / "audio_render_test";
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "alsoft.conf") << "[general]\nchannels = stereo\n[wave]\nfile = "
                                            << (dir_ / "out.wav").string() << "\n";
        env_.Set("ALSOFT_CONF", (dir_ / "alsoft.conf").string()).Set("ALSOFT_DRIVERS", "wave");
    }

    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Plays a short tone at `position` with the listener at the origin
    // facing +x, and returns the level of each output channel: the root of
    // its summed squares. The output runs in real time, so the silence
    // around the tone lasts as long as the machine takes; a mean over the
    // file would shrink with it, the sum does not.
    std::optional<Levels> Render(Vec3 position) {
        {
            auto device = AudioDevice::Open();
            if (device->IsNull()) return std::nullopt;
            device->SetListener({0, 0, 0}, {1, 0, 0});
            AudioVoice voice(device);
            voice.SetClip(Tone(0.1f));
            voice.SetSpatial(true);
            voice.SetPosition(position);
            voice.Play();
            device->Update(0.0f);
            WaitWhilePlaying(*device, voice);
        }
        auto out = AudioClip::Load(dir_ / "out.wav");
        if (!out || out->Channels() != 2) return std::nullopt;
        Levels levels;
        auto s = out->Samples();
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            levels.left += double(s[i]) * s[i];
            levels.right += double(s[i + 1]) * s[i + 1];
        }
        levels.left = std::sqrt(levels.left);
        levels.right = std::sqrt(levels.right);
        return levels;
    }

    ScopedEnv env_;
    std::filesystem::path dir_;
};

TEST_F(OpenAlRender, PositionsPanAndFadeAsTheListenerHearsThem) {
    // Facing +x, -z lies to the right and +z to the left.
    auto right = Render({0, 0, -4});
    if (!right) GTEST_SKIP() << "OpenAL Soft's wave output is not available in this process";
    auto left = Render({0, 0, 4});
    auto far = Render({0, 0, -16});
    ASSERT_TRUE(left && far);

    EXPECT_GT(right->right, 4 * right->left);
    EXPECT_GT(left->left, 4 * left->right);
    // Inverse rolloff from 1 m: four times the distance, a quarter the level.
    EXPECT_NEAR(far->right / right->right, 0.25, 0.03);
}

}  // namespace
}  // namespace engine
