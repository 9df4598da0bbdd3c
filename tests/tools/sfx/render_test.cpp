/*
 * Checks the path from recipe text to finished sound: a JSON clip goes through ParseRecipeText()
 * and RenderClip(), and the interleaved samples that come out are measured. Nothing is compared
 * with stored audio; small helpers reduce a channel to a number, such as its RMS, zero crossings
 * or largest jump, which must fall within a tolerance worked out from the recipe. Where a test
 * indexes samples directly it counts on 44100 per second, the rate of a clip that names none. Only
 * the last test writes a file.
 */
#include "sfx/render.h"

#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "sfx/recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace sfx {
namespace {

// Wraps the body of one clip in a whole recipe book. The clip is always named "Test", which is why
// the file and the log message in the WriteClip test carry that name. A parse error fails the test
// without stopping it, so an empty book yields a default Clip instead of an out-of-range read.
Clip ParseOne(const std::string& clip, const std::string& instruments = "{}") {
    const RecipeBook book =
        ParseRecipeText(R"({"instruments": )" + instruments + R"(, "clips": [{"name": "Test", )" + clip + "}]}", "test");
    EXPECT_EQ(book.errors, 0);
    return book.clips.empty() ? Clip{} : book.clips[0];
}

Rendered Render(const std::string& clip) { return RenderClip(ParseOne(clip)); }

// Channel `c` of interleaved samples.
std::vector<float> Channel(const Rendered& r, int c) {
    // Starts at sample `c` and steps by the channel count: for stereo, channel 1 is samples 1, 3,
    // 5 and so on.
    std::vector<float> out;
    for (size_t i = static_cast<size_t>(c); i < r.samples.size(); i += static_cast<size_t>(r.channels))
        out.push_back(r.samples[i]);
    return out;
}

// Root mean square over [from, to). `to` is clamped to the size, so the default means "to the
// end", and an empty range gives 0 instead of a division by zero.
double Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// How much of the signal is high frequency: RMS of the first difference
// against the RMS of the signal.
double Roughness(const std::vector<float>& s) {
    // Gain cancels out in the ratio, so clips brought to different levels can still be compared.
    // Independent white noise comes to about 1.41, the square root of 2; a slow wave comes close
    // to 0.
    std::vector<float> d;
    for (size_t i = 1; i < s.size(); ++i) d.push_back(s[i] - s[i - 1]);
    return Rms(d) / Rms(s);
}

// Counts sign changes, with zero taken as positive. A plain wave changes sign twice a cycle, so
// the count is twice the frequency times the window in seconds.
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < std::min(to, s.size()); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// The steepest move between neighbouring samples, which the loop test uses as the yardstick for a
// click at the wrap.
float LargestStep(const std::vector<float>& s) {
    float largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return largest;
}

// Noise, layers, effects and a sequencer: everything that could pick up
// state or randomness from outside the recipe.
constexpr const char* kBusyClip = R"("channels": 2, "loop": true, "music": {"tempo": 240,
    "instruments": {"hit": [{"wave": "noise", "color": "pink", "env": {"decay": 0.1, "sustain": 0}},
                            {"wave": "saw", "freq": "C3", "fm": {"ratio": 1.5, "index": 2}, "pan": 0.5,
                             "env": {"decay": 0.2, "sustain": 0}, "fx": [{"type": "crush", "bits": 4}]}]},
    "patterns": {"a": {"hit": "x C3 Eb3:0.5 G3+C4"}}, "sequence": ["a*2"]},
    "fx": [{"type": "echo", "delay": 0.1}, {"type": "reverb"}])";

TEST(SfxRender, TheSameRecipeGivesTheSameBytes) {
    const Rendered a = Render(kBusyClip);
    const Rendered b = Render(kBusyClip);
    // Two empty renders would compare equal and prove nothing.
    ASSERT_FALSE(a.samples.empty());
    EXPECT_EQ(a.samples, b.samples);
    auto wav = [](const Rendered& r) {
        return engine::EncodeWav(*engine::AudioClip::FromSamples("Test", r.samples, r.channels, r.rate));
    };
    EXPECT_EQ(wav(a), wav(b));
    // A different seed really is different noise.
    const Rendered c = Render(R"("voices": [{"wave": "noise", "length": 0.1, "seed": 1}])");
    const Rendered d = Render(R"("voices": [{"wave": "noise", "length": 0.1, "seed": 2}])");
    EXPECT_NE(c.samples, d.samples);
}

// Level is set by two limits, a peak ceiling and a loudness target, and the one reached first
// decides. Each case is built so that it is known which one that is.
TEST(SfxRender, AClipLandsOnItsPeakOrItsLoudnessWhicheverComesFirst) {
    struct Case {
        const char* clip;
        double peakDb;
        // -100 marks a case decided by its peak, where loudness is not checked.
        double loudnessDb;
    };
    const Case cases[] = {
        // A click is all peak: it reaches the ceiling well before the loudness target.
        {R"("voices": [{"wave": "noise", "env": {"attack": 0.0005, "decay": 0.01, "sustain": 0}}])", -1.0, -100},
        {R"("peak_db": -6, "voices": [{"wave": "noise", "env": {"decay": 0.01, "sustain": 0}}])", -6.0, -100},
        // A held sine is dense: its RMS reaches the target first, its peak sits 3 dB above.
        {R"("voices": [{"wave": "sine", "length": 0.5}])", -7.0, -10.0},
        {R"("loudness_db": -20, "voices": [{"wave": "sine", "length": 0.5}])", -17.0, -20.0},
    };
    for (const Case& c : cases) {
        const Rendered r = Render(c.clip);
        const Level level = Measure(r.samples, r.channels, r.rate);
        EXPECT_NEAR(level.peakDb, c.peakDb, 0.1) << c.clip;
        if (c.loudnessDb > -100) {
            EXPECT_NEAR(level.loudnessDb, c.loudnessDb, 0.1) << c.clip;
        }
    }
}

// The expected length is start + length + release, as in 0.25 + 0.2 + 0.1 = 0.55 s. A length set
// on the clip itself overrides this exactly: the 2 s voice ends at 0.5 s with no tolerance. The
// echo case only has to land between 1.5 and 3.5 s.
TEST(SfxRender, AOneShotLastsUntilItsTailHasDiedAway) {
    struct Case {
        const char* clip;
        double seconds;
        double tolerance;
    };
    const Case cases[] = {
        {R"("voices": [{"length": 0.2, "env": {"release": 0.1, "curve": "linear"}}])", 0.3, 0.005},
        {R"("voices": [{"start": 0.25, "length": 0.2, "env": {"release": 0.1, "curve": "linear"}}])", 0.55, 0.005},
        {R"("length": 0.5, "voices": [{"length": 2}])", 0.5, 0.0},
        // An echo carries the sound on past its voice.
        {R"("voices": [{"length": 0.1}], "fx": [{"type": "echo", "delay": 0.3, "feedback": 0.5}])", 2.5, 1.0},
    };
    for (const Case& c : cases) {
        const Rendered r = Render(c.clip);
        EXPECT_NEAR(r.Seconds(), c.seconds, c.tolerance) << c.clip;
        const std::vector<float> s = Channel(r, 0);
        EXPECT_LT(std::abs(s.back()), 1e-3) << c.clip;  // faded out, never cut off
    }
}

TEST(SfxRender, PitchFollowsTheFrequencyAndItsSweep) {
    const std::vector<float> steady = Channel(Render(R"("voices": [{"freq": "A4", "length": 1}])"), 0);
    // A4 is 440 Hz, so one second holds 880 crossings.
    EXPECT_NEAR(Crossings(steady, 0, 44100), 880, 2);

    const std::vector<float> swept =
        Channel(Render(R"("voices": [{"freq": 200, "sweep": {"to": 800}, "length": 1, "env": {"release": 0}}])"), 0);
    // The factors are the mean pitch over a tenth of a second of an exponential glide, 200 * 4^t.
    // It averages 1.07 times 200 Hz over the first tenth, about 43 crossings, and 0.93 times 800
    // Hz over the last, about 149.
    EXPECT_NEAR(Crossings(swept, 0, 4410), 2 * 200 * 0.1 * 1.07, 4);      // 200 Hz rising a little
    EXPECT_NEAR(Crossings(swept, 39690, 44100), 2 * 800 * 0.1 * 0.93, 8);  // nearly 800 Hz
}

TEST(SfxRender, FiltersShapeTheSpectrum) {
    // Roughness of half a second of noise after one effect; an empty string leaves the effect list
    // empty and gives the unfiltered reference.
    auto noise = [](const std::string& fx) {
        return Roughness(Channel(Render(R"("voices": [{"wave": "noise", "length": 0.5, "fx": [)" + fx + "]}]"), 0));
    };
    const double white = noise("");
    EXPECT_LT(noise(R"({"type": "lowpass", "cutoff": 500})"), white / 5);
    // A single pole falls off more gently, so the bound is looser than the one above.
    EXPECT_LT(noise(R"({"type": "lowpass", "cutoff": 500, "poles": 1})"), white / 2);
    EXPECT_GT(noise(R"({"type": "highpass", "cutoff": 8000})"), white);
    // A cutoff gliding down to 200 Hz must leave less treble than one that stays at 8000 Hz.
    EXPECT_LT(noise(R"({"type": "lowpass", "cutoff": 8000, "to": 200})"), noise(R"({"type": "lowpass", "cutoff": 8000})"));
}

TEST(SfxRender, CrushKeepsQuietVoicesAudible) {
    // Crush counts its levels over the voice's own range, so a soft voice
    // is not rounded away to nothing.
    const Rendered r = Render(R"("voices": [{"wave": "noise", "length": 0.3, "gain": 0.05,
                                             "fx": [{"type": "crush", "bits": 1, "rate": 100}]}])");
    // A gain of 0.05 is about -26 dB, so passing -20 dB takes both a voice that survives the crush
    // and the levelling of the clip afterwards.
    EXPECT_GT(Measure(r.samples, r.channels, r.rate).peakDb, -20.0);
}

TEST(SfxRender, StereoVoicesArePanned) {
    const Rendered r = Render(R"("channels": 2, "voices": [{"length": 0.2, "pan": -1}, {"start": 0.3, "length": 0.2}])");
    ASSERT_EQ(r.channels, 2);
    const std::vector<float> left = Channel(r, 0), right = Channel(r, 1);
    // The first 8000 samples end at 0.18 s, inside the hard-left voice. Samples 14000 to 21000 run
    // from 0.32 to 0.48 s, inside the centred voice that starts at 0.3 s.
    EXPECT_GT(Rms(left, 0, 8000), 0.1);
    EXPECT_LT(Rms(right, 0, 8000), 1e-6);
    EXPECT_NEAR(Rms(left, 14000, 21000), Rms(right, 14000, 21000), 1e-3);  // centre: both alike
}

TEST(SfxRender, LoopsJoinSeamlessly) {
    // What sounds past the end - a held tone, a reverb tail - must carry on
    // at the start, and the wrap must not click.
    struct Case {
        const char* clip;
        double startRms;  // over the first 0.1 s, where no voice begins
    };
    // The first tone starts at 0.73 s and is held until 1.23 s, so its last part has to wrap round
    // to the start of the one-second loop. In the second case the voice's length is over by 0.93
    // s, which leaves mainly the reverb tail to wrap, hence the much lower bound.
    const Case cases[] = {
        {R"("loop": true, "length": 1, "voices": [{"freq": 110, "start": 0.73, "length": 0.5, "env": {"release": 0.2}}])",
         0.2},
        {R"("loop": true, "length": 1, "voices": [{"freq": 110, "start": 0.6, "length": 0.33}],
            "fx": [{"type": "reverb", "decay": 1.5, "mix": 0.5}])",
         0.005},
    };
    for (const Case& c : cases) {
        const std::vector<float> s = Channel(Render(c.clip), 0);
        // A loop keeps exactly its stated length; the tail is folded in, not added on.
        ASSERT_EQ(s.size(), 44100u);
        EXPECT_GT(Rms(s, 0, 4410), c.startRms) << c.clip;
        // Played in a loop, the last sample is followed by the first, so that step may be no
        // larger than the largest one within the clip.
        EXPECT_LE(std::abs(s.back() - s.front()), LargestStep(s)) << c.clip;
    }
}

TEST(SfxRender, WriteClipSavesAWavTheEngineReadsAndRefusesSilence) {
    const std::filesystem::path dir = std::filesystem::path(SHOOTER_BINARY_DIR) / "sfx_render_test";
    std::filesystem::create_directories(dir);

    // A rate other than the usual 44100 shows that the file carries the clip's own rate.
    const Clip tone = ParseOne(R"("rate": 22050, "channels": 2, "voices": [{"length": 0.1}])");
    const Rendered rendered = RenderClip(tone);
    ASSERT_TRUE(WriteClip(tone, rendered, dir));
    const auto loaded = engine::AudioClip::Load(dir / "Test.wav");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->SampleRate(), 22050);
    EXPECT_EQ(loaded->Channels(), 2);
    EXPECT_EQ(loaded->Samples().size(), rendered.samples.size());

    engine::log::Capture capture;
    const Clip mute = ParseOne(R"("voices": [{"length": 0.1, "gain": 0}])");
    // The tone saved above has the same name, so it must go first; otherwise the final check would
    // find that old file.
    std::filesystem::remove(dir / "Test.wav");
    EXPECT_FALSE(WriteClip(mute, RenderClip(mute), dir));
    EXPECT_TRUE(capture.Contains("clip 'Test': renders silent"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Test.wav"));
}

}  // namespace
}  // namespace sfx
