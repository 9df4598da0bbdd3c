#pragma once
// Sound recipes: what sfxgen renders, one clip each. Plain data filled by the
// parser (recipe.cpp) and read by the synthesiser; the format itself is
// described in docs/sounds.md and by `sfxgen --help`.

#include "platform/json/json.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sfx {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class NoiseColor { White, Pink, Brown };
// Exponential segments fall (or rise) by 60 dB over their time, which is how
// struck and plucked things die away; linear ones are for fades.
enum class Curve { Linear, Exponential };

// Linear attack, decay to the sustain level, sustain to the end of the gate,
// then release to silence.
struct Envelope {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
    Curve curve = Curve::Exponential;
};

// Moves a value from its start to start * ratio over `time` seconds
// (0: over the whole voice), then holds it.
struct Sweep {
    double ratio = 1.0;
    double time = 0.0;
    Curve curve = Curve::Exponential;
};

// A sine wobble: vibrato depth in semitones, tremolo depth 0..1.
struct Lfo {
    double rate = 0.0;
    double depth = 0.0;
};

// Phase modulation by a sine at the carrier's frequency times `ratio`; the
// index moves linearly from `index` to `indexEnd` over the voice.
struct Fm {
    double ratio = 1.0;
    double index = 0.0;
    double indexEnd = 0.0;
};

enum class FilterKind { Lowpass, Highpass, Bandpass };

struct Filter {
    FilterKind kind = FilterKind::Lowpass;
    int poles = 2;  // 1: gentle one-pole, 2: biquad with resonance q
    double cutoff = 1000.0;
    double q = 0.707;
    std::optional<Sweep> sweep;
};

// tanh saturation; `amount` is the gain before the curve.
struct Drive {
    double amount = 2.0;
};

// Fewer bits and a sample-and-hold rate: the grit of old hardware.
struct Crush {
    int bits = 8;
    double rate = 0.0;  // 0 keeps the clip's rate
};

struct Echo {
    double delay = 0.25;
    double feedback = 0.3;
    double mix = 0.3;
};

// A small Schroeder room: parallel damped combs into two allpasses.
struct Reverb {
    double size = 0.5;     // 0..1, scales the comb lengths
    double decay = 1.5;    // seconds to fall by 60 dB
    double damping = 0.3;  // 0..1, how fast the highs die in the tail
    double mix = 0.25;
};

using Effect = std::variant<Filter, Drive, Crush, Echo, Reverb>;

// One synthesised sound event: an oscillator or noise shaped by an envelope
// and its own effects, placed at `start` in the clip.
struct Voice {
    Wave wave = Wave::Sine;
    NoiseColor color = NoiseColor::White;
    double duty = 0.5;  // square waves: part of the cycle spent high
    double freq = 440.0;
    std::optional<Sweep> pitch;
    Lfo vibrato;
    Lfo tremolo;
    std::optional<Fm> fm;
    Envelope env;
    double start = 0.0;
    std::optional<double> length;  // the gate; unset: attack + decay (music: the note)
    double gain = 1.0;
    double pan = 0.0;  // -1 left .. 1 right, stereo clips only
    std::vector<Effect> fx;
    uint64_t seed = 0;  // noise; the parser derives one from the clip when unset
};

// A note event of a pattern track, in steps from the pattern's start.
struct Note {
    int step = 0;
    int steps = 1;
    std::vector<double> freqs;  // empty: the instrument's own pitch (a drum hit)
    double velocity = 1.0;
};

struct Track {
    int instrument = 0;  // index into Music::instruments
    int steps = 0;       // the track repeats to fill its pattern
    std::vector<Note> notes;
};

struct Pattern {
    std::string name;
    int steps = 0;  // the longest track
    std::vector<Track> tracks;
};

// One or more voices that sound together on every note: a drum is usually a
// tone and a noise burst.
struct Instrument {
    std::string name;
    std::vector<Voice> layers;
};

// A looping piece: patterns of notes per instrument, played in sequence.
struct Music {
    double tempo = 120.0;  // beats per minute
    int stepsPerBeat = 4;
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    std::vector<int> sequence;  // pattern indices

    double StepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    int TotalSteps() const;
};

struct Clip {
    std::string name;
    int rate = 44100;
    int channels = 1;
    bool loop = false;
    std::optional<double> length;  // unset: until the last voice and its tail die away
    double peakDb = -1.0;          // the loudest sample lands here...
    double loudnessDb = -10.0;     // ...unless the loudest 50 ms would be louder than this (RMS)
    std::vector<Voice> voices;
    std::optional<Music> music;
    std::vector<Effect> fx;  // on the whole mix
};

// The clips that parsed; each clip with a problem is logged (naming the
// source, the clip and the field) and left out.
struct RecipeBook {
    std::vector<Clip> clips;
    int errors = 0;
};

RecipeBook ParseRecipes(const engine::Json& document, std::string_view source);
RecipeBook ParseRecipeText(std::string_view text, std::string_view source);
RecipeBook LoadRecipes(const std::filesystem::path& path);

// "A4" is 440 Hz; sharps with '#', flats with 'b': "C#3", "Bb1".
std::optional<double> NoteFrequency(std::string_view name);

}  // namespace sfx
