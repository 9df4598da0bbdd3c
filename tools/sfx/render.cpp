/*
 * Turns a clip into levelled, interleaved float samples and saves them as WAV. RenderClip mixes
 * the voices, including those expanded from music, into one buffer of doubles per channel, then
 * takes one of two paths: a loop folds its overhang back to the start before its effects run,
 * while a one-shot gets room for its tail, runs its effects and is trimmed. Levelling comes last,
 * because Measure has to see the finished sound to choose the single gain.
 */
#include "sfx/render.h"

#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "sfx/effects.h"
#include "sfx/sequencer.h"
#include "sfx/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {
namespace {

using Channels = std::vector<std::vector<double>>;

constexpr double kLoudnessWindow = 0.05;
constexpr double kFadeSeconds = 0.005;
// Below this, relative to the peak, a tail counts as gone (-66 dB).
constexpr double kSilence = 0.0005;
// Removes the offset brown noise and narrow pulses leave, which would only
// eat headroom.
const Effect kDcBlock = Filter{FilterKind::Highpass, 1, 8.0, 0.707, std::nullopt};

// Rounds to the nearest frame; `seconds` must not be negative, since the result is unsigned.
size_t Frames(double seconds, int rate) { return static_cast<size_t>(std::llround(seconds * rate)); }

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
// Zero has no logarithm, so -300 stands for silence, matching Level's defaults and the test in
// RenderClip.
double GainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -300.0; }

// Places every voice in the mix, panned equal-power in stereo.
void MixVoices(const std::vector<Voice>& voices, Channels& mix, int rate) {
    for (const Voice& voice : voices) {
        const std::vector<double> samples = RenderVoice(voice, rate);
        const size_t at = Frames(voice.start, rate);
        const size_t end = at + samples.size();
        // Every channel grows together, so later code can take mix[0] as the length of the mix.
        for (auto& channel : mix) channel.resize(std::max(channel.size(), end), 0.0);
        const double angle = (voice.pan + 1.0) * std::numbers::pi / 4.0;
        for (size_t c = 0; c < mix.size(); ++c) {
            // The factor sqrt(2) keeps a centred voice at the level it has in mono: pan 0 gives
            // cos(pi/4) * sqrt(2) = 1 on both sides, pan -1 gives about 1.41 left and 0 right.
            const double gain = mix.size() == 1 ? 1.0 : (c == 0 ? std::cos(angle) : std::sin(angle)) * std::sqrt(2.0);
            for (size_t i = 0; i < samples.size(); ++i) mix[c][at + i] += samples[i] * gain;
        }
    }
}

// Whatever sounds past the loop's end (releases, echoes) is what the start
// hears on every pass after the first, so it is added there.
void FoldIntoLoop(Channels& mix, size_t frames) {
    for (auto& channel : mix) {
        channel.resize(std::max(channel.size(), frames), 0.0);
        // The modulo lets an overhang longer than the loop wrap several times: with 100 frames,
        // sample 250 lands on 50. `frames` must not be zero.
        for (size_t i = frames; i < channel.size(); ++i) channel[i % frames] += channel[i];
        channel.resize(frames);
    }
}

// Runs the clip's effects as they sound once the loop has come round: over
// two passes, keeping the second, so their state at the end of the loop is
// what its start begins with.
void ApplyLoopEffects(const std::vector<Effect>& fx, Channels& mix, int rate) {
    for (size_t c = 0; c < mix.size(); ++c) {
        const size_t frames = mix[c].size();
        std::vector<double> twice(mix[c]);
        // Copied from mix[c], because a vector can't insert a range of itself.
        twice.insert(twice.end(), mix[c].begin(), mix[c].end());
        ApplyEffects(fx, twice, rate, static_cast<double>(frames) / rate, static_cast<int>(c));
        mix[c].assign(twice.begin() + static_cast<std::ptrdiff_t>(frames), twice.end());
    }
}

double Peak(const Channels& mix) {
    double peak = 0.0;
    for (const auto& channel : mix) {
        for (double x : channel) peak = std::max(peak, std::abs(x));
    }
    return peak;
}

// Cuts a one-shot clip where its tail has died away, or at its set length,
// with a short fade so the cut never clicks.
void Trim(Channels& mix, std::optional<double> length, int rate) {
    size_t frames = mix[0].size();
    if (length) {
        frames = Frames(*length, rate);
    } else {
        // Relative to the peak, as the clip isn't levelled yet: a peak of 0.5 puts the floor at
        // 0.00025.
        const double floor = Peak(mix) * kSilence;
        size_t last = 0;
        for (const auto& channel : mix) {
            // Scans back from the end and stops at what an earlier channel already keeps, so
            // `last` only grows and the longest tail wins.
            for (size_t i = channel.size(); i-- > last;) {
                if (std::abs(channel[i]) > floor) {
                    last = i + 1;
                    break;
                }
            }
        }
        // A silent mix still keeps one frame.
        frames = std::max<size_t>(last, 1);
    }
    const size_t fade = std::min(frames, Frames(kFadeSeconds, rate));
    for (auto& channel : mix) {
        channel.resize(frames, 0.0);
        // The final sample is multiplied by 0, and the gain climbs towards 1 going backwards.
        for (size_t i = 0; i < fade; ++i) channel[frames - 1 - i] *= static_cast<double>(i) / fade;
    }
}

}  // namespace

Level Measure(std::span<const float> samples, int channels, int rate) {
    Level level;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    if (frames == 0) return level;
    double peak = 0.0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    // A clip shorter than the window is measured whole; the early return above keeps the clamp's
    // bounds in order.
    const size_t window = std::clamp<size_t>(Frames(kLoudnessWindow, rate), 1, frames);
    double sum = 0.0;
    double loudest = 0.0;
    auto energy = [&](size_t frame) {
        double e = 0.0;
        for (int c = 0; c < channels; ++c) {
            const double s = samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            e += s * s;
        }
        // Averaged over channels, so the same signal on both sides reads as loud as in mono.
        return e / channels;
    };
    for (size_t i = 0; i < frames; ++i) {
        sum += energy(i);
        // Keeps a running sum over the last `window` frames, which spares adding up each window
        // afresh.
        if (i >= window) sum -= energy(i - window);
        // Counts full windows only: with a window of 3, the first is complete at i = 2.
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    level.peakDb = GainToDb(peak);
    level.loudnessDb = GainToDb(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window)));
    return level;
}

Rendered RenderClip(const Clip& clip) {
    std::vector<Voice> voices = clip.voices;
    if (clip.music) {
        std::vector<Voice> notes = ExpandMusic(*clip.music);
        voices.insert(voices.end(), notes.begin(), notes.end());
    }
    Channels mix(static_cast<size_t>(clip.channels));
    MixVoices(voices, mix, clip.rate);

    std::vector<Effect> fx = clip.fx;
    // Runs last, so it also removes any offset the clip's own effects leave.
    fx.push_back(kDcBlock);
    if (clip.loop) {
        // Music sets the loop's length itself, overriding the clip's.
        const double seconds = clip.music ? MusicSeconds(*clip.music) : clip.length.value_or(0.0);
        // Folding comes before the effects so that they also process the releases wrapped to the
        // start.
        FoldIntoLoop(mix, std::max<size_t>(1, Frames(seconds, clip.rate)));
        ApplyLoopEffects(fx, mix, clip.rate);
    } else {
        // Taken before the padding, so the effects are given the length of the dry mix.
        const double seconds = static_cast<double>(mix[0].size()) / clip.rate;
        for (auto& channel : mix) channel.resize(mix[0].size() + Frames(TailSeconds(clip.fx), clip.rate), 0.0);
        for (size_t c = 0; c < mix.size(); ++c) ApplyEffects(fx, mix[c], clip.rate, seconds, static_cast<int>(c));
        Trim(mix, clip.length, clip.rate);
    }

    Rendered out;
    out.rate = clip.rate;
    out.channels = clip.channels;
    const size_t frames = mix[0].size();
    out.samples.resize(frames * mix.size());
    for (size_t i = 0; i < frames; ++i) {
        for (size_t c = 0; c < mix.size(); ++c) out.samples[i * mix.size() + c] = static_cast<float>(mix[c][i]);
    }

    const Level raw = Measure(out.samples, out.channels, out.rate);
    if (raw.peakDb > -300.0) {
        // The smaller gain respects both limits. A raw peak of -3 dB and loudness of -9 dB, with
        // targets of -1 and -10, allow +2 and -1, so the clip drops by 1 dB.
        const double gain = DbToGain(std::min(clip.peakDb - raw.peakDb, clip.loudnessDb - raw.loudnessDb));
        for (float& s : out.samples) s = static_cast<float>(s * gain);
    }
    return out;
}

bool WriteClip(const Clip& clip, const Rendered& rendered, const std::filesystem::path& folder) {
    if (Measure(rendered.samples, rendered.channels, rendered.rate).peakDb < -90.0) {
        engine::log::Error("clip '{}': renders silent; check its gains and envelopes", clip.name);
        return false;
    }
    auto audio = engine::AudioClip::FromSamples(clip.name, rendered.samples, rendered.channels, rendered.rate);
    // A null clip stops here, before SaveWav dereferences it.
    return audio && engine::SaveWav(*audio, folder / (clip.name + ".wav"));
}

}  // namespace sfx
