/*
 * Flattens a sequenced piece into independent voices with absolute start times. Sequence entries
 * pick patterns, tracks loop within them, and each note copies every layer of its instrument once
 * per chord pitch. Pattern offsets and the seed counter carry across the whole pass.
 */
#include "sfx/sequencer.h"

namespace sfx {

double MusicSeconds(const Music& music) { return music.TotalSteps() * music.StepSeconds(); }

std::vector<Voice> ExpandMusic(const Music& music) {
    const double stepSeconds = music.StepSeconds();
    std::vector<Voice> voices;
    uint64_t played = 0;
    int patternStart = 0;
    for (int index : music.sequence) {
        const Pattern& pattern = music.patterns[static_cast<size_t>(index)];
        for (const Track& track : pattern.tracks) {
            const Instrument& instrument = music.instruments[static_cast<size_t>(track.instrument)];
            // A short track loops to fill its pattern: 4 steps in a 10-step pattern start at 0, 4
            // and 8, the last pass cut at 10. Needs track.steps above zero to advance.
            for (int repeat = 0; repeat * track.steps < pattern.steps; ++repeat) {
                for (const Note& note : track.notes) {
                    const int step = repeat * track.steps + note.step;
                    // Breaking here relies on notes being sorted by step.
                    if (step >= pattern.steps) break;
                    // A note transposes the whole instrument; its first layer sets its pitch.
                    const double base = instrument.layers.front().freq;
                    for (const Voice& layer : instrument.layers) {
                        Voice v = layer;
                        v.start += (patternStart + step) * stepSeconds;
                        if (!layer.length) v.length = note.steps * stepSeconds;
                        v.gain *= note.velocity;
                        // Every hit gets its own noise, or repeated drums would sound sampled.
                        const size_t chord = note.freqs.empty() ? 1 : note.freqs.size();
                        for (size_t k = 0; k < chord; ++k) {
                            // Scaling by the first layer keeps intervals: layers at 200 and 400
                            // played at 300 give 300 and 600.
                            if (!note.freqs.empty()) v.freq = layer.freq * note.freqs[k] / base;
                            v.seed = layer.seed + 0x9E3779B97F4A7C15ull * ++played;
                            voices.push_back(v);
                        }
                    }
                }
            }
        }
        patternStart += pattern.steps;
    }
    return voices;
}

}  // namespace sfx
