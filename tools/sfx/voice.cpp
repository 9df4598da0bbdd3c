/*
 * Renders one voice into a mono buffer sized for gate, release and effects tail. A per-sample loop
 * fills the sounding part from noise or an oscillator, shaped by envelope, gain and tremolo; the
 * effects then process the buffer in place.
 */
#include "sfx/voice.h"

#include "sfx/dsp.h"
#include "sfx/effects.h"

#include <cmath>

namespace sfx {

double GateSeconds(const Voice& voice) { return voice.length.value_or(voice.env.attack + voice.env.decay); }

double VoiceSeconds(const Voice& voice) { return GateSeconds(voice) + voice.env.release + TailSeconds(voice.fx); }

std::vector<double> RenderVoice(const Voice& voice, int rate) {
    const double gate = GateSeconds(voice);
    const double sounding = gate + voice.env.release;
    const auto frames = static_cast<size_t>(std::ceil(VoiceSeconds(voice) * rate)) + 1;
    const auto soundingFrames = static_cast<size_t>(std::ceil(sounding * rate)) + 1;
    std::vector<double> out(frames, 0.0);

    Noise noise(voice.color, voice.seed);
    double phase = 0.0;
    double modPhase = 0.0;
    for (size_t i = 0; i < soundingFrames && i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        double s;
        if (voice.wave == Wave::Noise) {
            s = noise.Next();
        } else {
            double hz = voice.freq;
            if (voice.pitch) hz *= SweepFactor(*voice.pitch, sounding, t);
            // Depth is in semitones: 12 swings the pitch an octave either way.
            if (voice.vibrato.depth > 0.0)
                hz *= std::exp2(voice.vibrato.depth / 12.0 * std::sin(kTwoPi * voice.vibrato.rate * t));
            const double step = hz / rate;
            double offset = 0.0;
            if (voice.fm) {
                const double x = sounding > 0.0 ? t / sounding : 1.0;
                const double index = voice.fm->index + (voice.fm->indexEnd - voice.fm->index) * x;
                // Phase counts cycles, so the index, in radians, is divided by two pi.
                offset = index * std::sin(kTwoPi * modPhase) / kTwoPi;
                modPhase += step * voice.fm->ratio;
                modPhase -= std::floor(modPhase);
            }
            s = Oscillator(voice.wave, phase + offset, step, voice.duty);
            // Accumulating steps keeps the wave continuous while hz changes; wrapping to below 1
            // preserves precision.
            phase += step;
            phase -= std::floor(phase);
        }
        double level = EnvelopeLevel(voice.env, gate, t) * voice.gain;
        // Tremolo only lowers the level, starting at full: depth 0.5 dips to half.
        if (voice.tremolo.depth > 0.0)
            level *= 1.0 - voice.tremolo.depth * 0.5 * (1.0 - std::cos(kTwoPi * voice.tremolo.rate * t));
        out[i] = s * level;
    }
    // Runs after the loop because the frames past the release, still zero, are room for the tail.
    ApplyEffects(voice.fx, out, rate, sounding);
    return out;
}

}  // namespace sfx
