/*
 * Turns a JSON recipe document into checked clips with their voices, music and effects. The text
 * goes from LoadRecipes through ParseRecipeText to ParseRecipes, which gives each clip to
 * ReadClip; a ClipParser expands shared instruments and reads the voices and step strings. Fields
 * are read through Node, which knows its place in the document and throws RecipeError at the first
 * bad one. ParseRecipes catches that clip by clip, logs and counts it and moves on, so a bad clip
 * is left out while the others are kept.
 */
#include "sfx/recipe.h"

#include "platform/log/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace sfx {

// A pattern counts once for every time it is played. The indexes are trusted to be in range, which
// ReadSequenceItem ensures by adding only patterns it has found.
int Music::TotalSteps() const {
    int total = 0;
    for (int index : sequence) total += patterns[static_cast<size_t>(index)].steps;
    return total;
}

// Gives nothing unless the whole text is a note from octave 0 to 9. "Bb2" goes B = 11, flat = 10,
// then 12 * 3 + 10 = 46, which is about 116.5 Hz.
std::optional<double> NoteFrequency(std::string_view name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++semitone, ++at;
    } else if (name[at] == 'b') {
        // C flat goes to -1, which the sum below turns into the B of the octave beneath: Cb4 and
        // B3 both give 59. Only a small 'b' is a flat, though the note letter may be in either
        // case.
        --semitone, ++at;
    }
    int octave = 0;
    auto [end, error] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
    // from_chars stops at the first character that is not a digit, so the end has to be compared
    // as well or "C4x" would pass as C4. It also accepts a minus sign, which is why negative
    // octaves are ruled out here.
    if (error != std::errc() || end != name.data() + name.size() || at == name.size() || octave < 0 || octave > 9)
        return std::nullopt;
    // MIDI numbering, where A4 is 12 * 5 + 9 = 69 and sounds at 440 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

using engine::Json;

// A type of its own, so that ParseRecipes catches complaints about the recipe and lets other
// exceptions through.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Eight nested uses are followed; a ninth is taken for a circle, which would otherwise recurse
// without end.
constexpr int kMaxUseDepth = 8;
// Bounds clip lengths and music, and also each start, sweep time and envelope stage.
constexpr double kMaxClipSeconds = 120.0;

// A value in the document with its place, so every complaint names the
// field it is about ("voices[1].fx[0].cutoff").
class Node {
public:
    Node(const Json& json, std::string path) : json_(json), path_(std::move(path)) {}

    const Json& Value() const { return json_; }
    const std::string& Path() const { return path_; }

    // Never returns, which is what lets Choice and ReadEffect end on a call to it without a value
    // to give back.
    [[noreturn]] void Fail(std::string_view what) const {
        throw RecipeError(path_.empty() ? std::string(what) : fmt::format("{}: {}", path_, what));
    }

    // False for anything that is not an object, so optional fields of a wrongly typed value would
    // quietly take their defaults. Readers call ExpectObject to catch that.
    bool Has(std::string_view key) const { return json_.is_object() && json_.contains(key); }
    // The key has to be there. Callers test Has first, take the key from the object's own items,
    // or hold a value that could not have come from the default.
    Node Member(std::string_view key) const {
        return Node(json_.at(key), path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key));
    }
    Node Item(size_t index) const { return Node(json_.at(index), fmt::format("{}[{}]", path_, index)); }

    // An object whose members are all among `known`: a misspelt field is an
    // error, not a silent default.
    void ExpectObject(std::initializer_list<std::string_view> known) const {
        if (!json_.is_object()) Fail("expected an object");
        for (const auto& [key, value] : json_.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) Member(key).Fail("unknown field");
        }
    }
    void ExpectArray() const {
        if (!json_.is_array()) Fail("expected a list");
    }

    double Number(double min, double max) const {
        if (!json_.is_number()) Fail("expected a number");
        const double value = json_.get<double>();
        // Written as a negated test so that NaN, which fails every comparison, is refused too.
        if (!(value >= min && value <= max)) Fail(fmt::format("{} is outside {} to {}", value, min, max));
        return value;
    }
    double Number(std::string_view key, double fallback, double min, double max) const {
        return Has(key) ? Member(key).Number(min, max) : fallback;
    }
    int Integer(std::string_view key, int fallback, int min, int max) const {
        if (!Has(key)) return fallback;
        Node n = Member(key);
        // Checked before the conversion, so that 2.5 is refused and not cut to 2. The fallback is
        // returned without a range check.
        if (!n.json_.is_number_integer()) n.Fail("expected a whole number");
        return static_cast<int>(n.Number(min, max));
    }
    bool Bool(std::string_view key, bool fallback) const {
        if (!Has(key)) return fallback;
        Node n = Member(key);
        if (!n.json_.is_boolean()) n.Fail("expected true or false");
        return n.json_.get<bool>();
    }
    std::string Text() const {
        if (!json_.is_string()) Fail("expected text");
        return json_.get<std::string>();
    }

    template <class E>
    E Choice(std::string_view key, E fallback, std::initializer_list<std::pair<std::string_view, E>> names) const {
        if (!Has(key)) return fallback;
        Node n = Member(key);
        const std::string text = n.Text();
        for (const auto& [name, value] : names) {
            if (name == text) return value;
        }
        // Reached only when nothing matched; the message then lists every accepted name.
        std::string list;
        for (const auto& [name, value] : names) list += fmt::format("{}'{}'", list.empty() ? "" : ", ", name);
        n.Fail(fmt::format("'{}' is not one of {}", text, list));
    }

private:
    // Only a reference is kept, so the JSON must outlive the node. Values built on the spot need a
    // named variable, as noInstruments has in ReadMusic.
    const Json& json_;
    std::string path_;
};

uint64_t Hash(std::string_view text, uint64_t salt = 0) {
    // The salt changes the starting value, so the same text hashes differently under another salt.
    // Overflow in the multiplication wraps and is part of the hash.
    uint64_t h = 1469598103934665603ull ^ salt;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

Curve ReadCurve(const Node& node, Curve fallback) {
    return node.Choice("curve", fallback, {{"exp", Curve::Exponential}, {"linear", Curve::Linear}});
}

// {"to": value, "time": s, "curve": ...}, stored relative to `from` so that a
// voice played at another pitch sweeps the same interval.
Sweep ReadSweep(const Node& node, double from, double min, double max) {
    node.ExpectObject({"to", "time", "curve"});
    if (!node.Has("to")) node.Fail("needs 'to'");
    Sweep sweep;
    // From 440 Hz to 220 Hz is stored as 0.5, so the same voice played at 880 Hz ends at 440.
    // `from` must be above zero, and the frequency or cutoff has to be read before its sweep.
    sweep.ratio = node.Member("to").Number(min, max) / from;
    // A time of 0 is kept as it is; SweepFactor then uses the span it is given.
    sweep.time = node.Number("time", 0.0, 0.0, kMaxClipSeconds);
    sweep.curve = ReadCurve(node, Curve::Exponential);
    return sweep;
}

Lfo ReadLfo(const Node& node, double maxDepth) {
    node.ExpectObject({"rate", "depth"});
    return Lfo{node.Number("rate", 5.0, 0.0, 200.0), node.Number("depth", 0.0, 0.0, maxDepth)};
}

double ReadFrequency(const Node& node, int rate) {
    if (node.Value().is_string()) {
        const std::string text = node.Text();
        if (auto hz = NoteFrequency(text)) return *hz;
        node.Fail(fmt::format("'{}' is not a note (like \"A4\", \"C#3\", \"Bb2\")", text));
    }
    return node.Number(1.0, rate / 2.0);
}

Effect ReadEffect(const Node& node, int rate) {
    // The type comes first because it decides which other fields are allowed.
    if (!node.Has("type")) node.Fail("needs 'type'");
    const std::string type = node.Member("type").Text();
    if (type == "lowpass" || type == "highpass" || type == "bandpass") {
        node.ExpectObject({"type", "cutoff", "to", "time", "curve", "q", "poles"});
        Filter f;
        f.kind = type == "lowpass" ? FilterKind::Lowpass : type == "highpass" ? FilterKind::Highpass
                                                                             : FilterKind::Bandpass;
        // Five percent below half the sample rate: 20947.5 Hz at 44100 and 10473.75 Hz at 22050.
        const double nyquist = rate / 2.0 * 0.95;
        f.cutoff = node.Number("cutoff", 1000.0, 10.0, nyquist);
        f.q = node.Number("q", 0.707, 0.1, 30.0);
        f.poles = node.Integer("poles", 2, 1, 2);
        // The default is 2, so a value of 1 means the field was written and Member can find it.
        if (f.poles == 1 && f.kind == FilterKind::Bandpass) node.Member("poles").Fail("a band pass needs 2 poles");
        if (node.Has("to")) {
            // The sweep's members sit beside the filter's own, so read them from a copy.
            Json sweep = Json::object();
            // ReadSweep refuses fields it does not know, so handing it the whole filter would fail
            // on "type". The copy keeps the filter's path, and complaints still point to the right
            // place.
            for (const char* key : {"to", "time", "curve"}) {
                if (node.Has(key)) sweep[key] = node.Value().at(key);
            }
            f.sweep = ReadSweep(Node(sweep, node.Path()), f.cutoff, 10.0, nyquist);
        } else if (node.Has("time") || node.Has("curve")) {
            // Refused because without a target these fields would have no effect and nobody would
            // be told.
            node.Fail("'time' and 'curve' sweep the cutoff and need 'to'");
        }
        return f;
    }
    if (type == "drive") {
        node.ExpectObject({"type", "amount"});
        return Drive{node.Number("amount", 2.0, 0.1, 100.0)};
    }
    if (type == "crush") {
        node.ExpectObject({"type", "bits", "rate"});
        // A rate of 0 leaves the sample rate alone and reduces only the bits.
        return Crush{node.Integer("bits", 8, 1, 16), node.Number("rate", 0.0, 0.0, rate)};
    }
    if (type == "echo") {
        node.ExpectObject({"type", "delay", "feedback", "mix"});
        // Feedback stays below 1 so that the echo dies away and TailSeconds has a finite number of
        // repeats to count.
        return Echo{node.Number("delay", 0.25, 0.001, 5.0), node.Number("feedback", 0.3, 0.0, 0.95),
                    node.Number("mix", 0.3, 0.0, 1.0)};
    }
    if (type == "reverb") {
        node.ExpectObject({"type", "size", "decay", "damping", "mix"});
        // The decay may not be 0, since the reverb divides by it.
        return Reverb{node.Number("size", 0.5, 0.0, 1.0), node.Number("decay", 1.5, 0.05, 20.0),
                      node.Number("damping", 0.3, 0.0, 1.0), node.Number("mix", 0.25, 0.0, 1.0)};
    }
    node.Member("type").Fail(
        fmt::format("'{}' is not an effect (lowpass, highpass, bandpass, drive, crush, echo, reverb)", type));
}

std::vector<Effect> ReadEffects(const Node& node, int rate) {
    node.ExpectArray();
    std::vector<Effect> fx;
    for (size_t i = 0; i < node.Value().size(); ++i) fx.push_back(ReadEffect(node.Item(i), rate));
    return fx;
}

Envelope ReadEnvelope(const Node& node) {
    node.ExpectObject({"attack", "decay", "sustain", "release", "curve"});
    Envelope env;
    // Each stage falls back to the value Envelope starts with, so a recipe may give just the
    // stages it changes.
    env.attack = node.Number("attack", env.attack, 0.0, kMaxClipSeconds);
    env.decay = node.Number("decay", env.decay, 0.0, kMaxClipSeconds);
    env.sustain = node.Number("sustain", env.sustain, 0.0, 1.0);
    env.release = node.Number("release", env.release, 0.0, kMaxClipSeconds);
    env.curve = ReadCurve(node, env.curve);
    return env;
}

// Reads the voices and music of one clip. The clip name goes into the noise seeds and the rate
// sets the frequency limits, so both must be known before it is made. The instruments are held by
// reference and must outlive it.
class ClipParser {
public:
    ClipParser(const Json& instruments, std::string clipName, int rate)
        : instruments_(instruments), clipName_(std::move(clipName)), rate_(rate) {}

    // A voice entry gives one voice, or a list of layers; "use" starts from a
    // shared instrument (each of its layers) and overrides some of its fields
    // (nested objects member by member).
    std::vector<Json> Resolve(const Node& node, int depth = 0) const {
        if (node.Value().is_array()) {
            if (node.Value().empty()) node.Fail("has no layers");
            std::vector<Json> layers;
            for (size_t i = 0; i < node.Value().size(); ++i) {
                // Lists inside lists are flattened into one row of layers. The depth stays the
                // same, since only "use" can lead back to where it started.
                std::vector<Json> more = Resolve(node.Item(i), depth);
                layers.insert(layers.end(), more.begin(), more.end());
            }
            return layers;
        }
        if (!node.Value().is_object()) node.Fail("expected a voice (an object) or a list of them");
        // Returned as written; its fields are not checked until ReadVoice sees them.
        if (!node.Has("use")) return {node.Value()};
        const Node use = node.Member("use");
        if (depth == kMaxUseDepth) use.Fail("instruments use each other in a circle");
        const std::string name = use.Text();
        if (!instruments_.is_object() || !instruments_.contains(name)) use.Fail(fmt::format("no instrument '{}'", name));
        // "start" and "gain" place and scale the instrument as a whole, so
        // they add to and multiply its layers' own.
        const double start = node.Number("start", 0.0, 0.0, kMaxClipSeconds);
        const double gain = node.Number("gain", 1.0, 0.0, 16.0);
        Json own = node.Value();
        // Taken out so that the merge does not overwrite each layer's own start and gain, which
        // are combined with these further down.
        for (const char* key : {"use", "start", "gain"}) own.erase(key);
        // From here the path names the shared instrument, so a broken "use" inside it is reported
        // where it is written.
        std::vector<Json> layers = Resolve(Node(instruments_.at(name), fmt::format("instruments.{}", name)), depth + 1);
        for (Json& layer : layers) {
            // Nested objects merge member by member, but a list such as "fx" replaces the layer's
            // list whole, and a null removes the field so that its default applies.
            layer.merge_patch(own);
            // An instrument with layers at 0 and 0.1 s, used with a start of 2, has them at 2 and
            // 2.1 s. A start that is not a number is left alone for ReadVoice to report. Gain
            // below works the same way, by multiplying.
            if (!layer.contains("start") || layer["start"].is_number())
                layer["start"] = layer.value("start", 0.0) + start;
            if (!layer.contains("gain") || layer["gain"].is_number()) layer["gain"] = layer.value("gain", 1.0) * gain;
        }
        return layers;
    }

    std::vector<Voice> ReadVoices(const Node& node, std::string_view seedName) const {
        std::vector<Voice> voices;
        for (const Json& layer : Resolve(node)) {
            // The number of voices read so far is the layer's index, so every layer gets a seed of
            // its own and the same one on each run. The layer carries the path of the entry that
            // used it, even for fields that came from a shared instrument.
            voices.push_back(ReadVoice(Node(layer, node.Path()), SeedFor(fmt::format("{}/{}", seedName, voices.size()))));
        }
        return voices;
    }

    Voice ReadVoice(const Node& node, uint64_t seed) const {
        node.ExpectObject({"wave", "color", "duty", "freq", "sweep", "vibrato", "tremolo", "fm", "env", "start",
                           "length", "gain", "pan", "fx", "seed"});
        Voice v;
        v.wave = node.Choice("wave", Wave::Sine,
                             {{"sine", Wave::Sine},
                              {"square", Wave::Square},
                              {"saw", Wave::Saw},
                              {"triangle", Wave::Triangle},
                              {"noise", Wave::Noise}});
        v.color = node.Choice("color", NoiseColor::White,
                              {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}, {"brown", NoiseColor::Brown}});
        // A field that would do nothing for this wave is an error, so that the writer does not go
        // on adjusting it in vain.
        if (node.Has("color") && v.wave != Wave::Noise) node.Member("color").Fail("only noise has a colour");
        if (node.Has("duty") && v.wave != Wave::Square) node.Member("duty").Fail("only square waves have a duty");
        if (v.wave == Wave::Noise) {
            for (const char* key : {"sweep", "vibrato", "fm"}) {
                if (node.Has(key)) node.Member(key).Fail("noise has no pitch to move");
            }
        }
        v.duty = node.Number("duty", v.duty, 0.01, 0.99);
        if (node.Has("freq")) v.freq = ReadFrequency(node.Member("freq"), rate_);
        // Must follow "freq", since the sweep is stored as a ratio to it.
        if (node.Has("sweep")) v.pitch = ReadSweep(node.Member("sweep"), v.freq, 1.0, rate_ / 2.0);
        if (node.Has("vibrato")) v.vibrato = ReadLfo(node.Member("vibrato"), 24.0);
        if (node.Has("tremolo")) v.tremolo = ReadLfo(node.Member("tremolo"), 1.0);
        if (node.Has("fm")) {
            Node fm = node.Member("fm");
            fm.ExpectObject({"ratio", "index", "index_to"});
            Fm m;
            m.ratio = fm.Number("ratio", 1.0, 0.001, 64.0);
            m.index = fm.Number("index", 1.0, 0.0, 100.0);
            // Without "index_to" the end equals the start, so the modulation stays constant.
            m.indexEnd = fm.Number("index_to", m.index, 0.0, 100.0);
            v.fm = m;
        }
        if (node.Has("env")) v.env = ReadEnvelope(node.Member("env"));
        v.start = node.Number("start", 0.0, 0.0, kMaxClipSeconds);
        if (node.Has("length")) v.length = node.Member("length").Number(0.0005, kMaxClipSeconds);
        v.gain = node.Number("gain", 1.0, 0.0, 16.0);
        v.pan = node.Number("pan", 0.0, -1.0, 1.0);
        if (node.Has("fx")) v.fx = ReadEffects(node.Member("fx"), rate_);
        // A seed in the recipe replaces the derived one; two voices with the same seed and colour
        // then draw the same noise.
        v.seed = node.Has("seed") ? static_cast<uint64_t>(node.Integer("seed", 0, 0, 1 << 30)) : seed;
        return v;
    }

    // The clip name's hash is the salt, so voices with the same name in two clips still get
    // different noise.
    uint64_t SeedFor(std::string_view what) const { return Hash(what, Hash(clipName_)); }

    // Patterns are read before the sequence, which looks them up by name. Instruments are read
    // when a track first names them, so one that no track plays is never checked beyond being
    // there.
    Music ReadMusic(const Node& node) const {
        node.ExpectObject({"tempo", "steps_per_beat", "instruments", "patterns", "sequence"});
        Music music;
        music.tempo = node.Number("tempo", 120.0, 20.0, 400.0);
        music.stepsPerBeat = node.Integer("steps_per_beat", 4, 1, 16);
        const Json noInstruments = Json::object();
        const Node local = node.Has("instruments") ? node.Member("instruments") : Node(noInstruments, "");
        if (!local.Value().is_object()) local.Fail("expected an object of instruments by name");

        if (!node.Has("patterns")) node.Fail("needs 'patterns'");
        const Node patterns = node.Member("patterns");
        if (!patterns.Value().is_object() || patterns.Value().empty()) patterns.Fail("expected patterns by name");
        for (const auto& [name, tracks] : patterns.Value().items()) {
            Node p = patterns.Member(name);
            if (!tracks.is_object() || tracks.empty()) p.Fail("expected a step string per instrument");
            Pattern pattern{name, 0, {}};
            for (const auto& [instrument, steps] : tracks.items()) {
                Track track = ReadTrack(p.Member(instrument), InstrumentIndex(music, local, instrument, p));
                // The longest track sets the pattern's length, which is why the check for even
                // repeats needs a second pass.
                pattern.steps = std::max(pattern.steps, track.steps);
                pattern.tracks.push_back(std::move(track));
            }
            // A short track repeats; one that does not fit a whole number of
            // times is a miscounted step, which would drift against the rest.
            std::string lengths;
            bool even = true;
            size_t index = 0;
            // Walks the tracks in the same order as the first pass, so the running index finds the
            // track that belongs to each name.
            for (const auto& [instrument, steps] : tracks.items()) {
                const int length = pattern.tracks[index++].steps;
                // Tracks of 16 and 4 steps fit, while 16 and 6 leave 4 over and fail. The length
                // cannot be 0 here, because ReadTrack refuses a track without steps.
                even = even && pattern.steps % length == 0;
                lengths += fmt::format("{}{} {}", lengths.empty() ? "" : ", ", instrument, length);
            }
            if (!even) p.Fail(fmt::format("track steps ({}) do not repeat evenly into {}", lengths, pattern.steps));
            music.patterns.push_back(std::move(pattern));
        }

        if (!node.Has("sequence")) node.Fail("needs 'sequence'");
        const Node sequence = node.Member("sequence");
        sequence.ExpectArray();
        for (size_t i = 0; i < sequence.Value().size(); ++i) ReadSequenceItem(sequence.Item(i), music);
        // Catches an empty list; an unknown pattern has already failed on its own item.
        if (music.sequence.empty()) sequence.Fail("plays no pattern");
        return music;
    }

private:
    // Tracks name instruments of the music's own list first, then shared ones.
    int InstrumentIndex(Music& music, const Node& local, const std::string& name, const Node& pattern) const {
        // An instrument that an earlier track used is shared, not read again. New ones go on the
        // end, so indexes already stored in tracks stay right.
        for (size_t i = 0; i < music.instruments.size(); ++i) {
            if (music.instruments[i].name == name) return static_cast<int>(i);
        }
        const bool own = local.Has(name);
        if (!own && !(instruments_.is_object() && instruments_.contains(name)))
            pattern.Member(name).Fail(fmt::format("no instrument '{}'", name));
        // The music's own instrument hides a shared one of the same name.
        const Node source = own ? local.Member(name)
                                : Node(instruments_.at(name), fmt::format("instruments.{}", name));
        const std::string where = own ? fmt::format("music.instruments.{}", name) : source.Path();
        // Seeded by the instrument's name and not its index, so reordering the patterns leaves its
        // noise unchanged.
        music.instruments.push_back({name, ReadVoices(Node(source.Value(), where), name)});
        return static_cast<int>(music.instruments.size()) - 1;
    }

    // Whitespace-separated steps: a note ("E2"), a chord ("C3+Eb3+G3"), a hit
    // at the instrument's own pitch ("x"), a rest ("."), or a hold ("-") that
    // lengthens the note before it. ":0.5" after a note or hit sets its
    // velocity; "*4" after any step repeats it; "|" marks bars for the
    // reader and is skipped.
    Track ReadTrack(const Node& node, int instrument) const {
        const std::string text = node.Text();
        Track track{instrument, 0, {}};
        std::istringstream words(text);
        std::string word;
        // True while the step before was a note or a hold. It refuses a "-" at the start or after
        // a rest, and so guarantees that notes.back() exists when a hold lengthens it.
        bool holding = false;
        while (words >> word) {
            if (word == "|") continue;
            auto fail = [&](std::string_view why) {
                // Counts from 1 and includes repeats: in "x*4 y" the complaint is about step 5. It
                // always throws, and the code after each call relies on that.
                node.Fail(fmt::format("step {} '{}': {}", track.steps + 1, word, why));
            };
            std::string_view body = word;
            int repeat = 1;
            if (auto star = body.rfind('*'); star != std::string_view::npos) {
                // The repeat comes off before the velocity is read, so "C3:0.5*4" is four notes at
                // velocity 0.5.
                if (!ReadWhole(body.substr(star + 1), repeat) || repeat < 1 || repeat > 1024)
                    fail("the repeat after '*' must be a whole number from 1 to 1024");
                body = body.substr(0, star);
            }
            std::optional<Note> note;
            const bool hold = body == "-";
            if (hold && !holding) fail("holds no note");
            if (!hold && body != ".") note = ReadNote(body, fail);
            // "C3*2 - ." puts notes at steps 0 and 1, lets the hold add a step to the second one,
            // and ends after a rest with 4 steps. A rest only moves the count on.
            for (int i = 0; i < repeat; ++i, ++track.steps) {
                if (hold) {
                    ++track.notes.back().steps;
                } else if (note) {
                    track.notes.push_back(*note);
                    track.notes.back().step = track.steps;
                }
            }
            holding = hold || note.has_value();
        }
        if (track.steps == 0) node.Fail("has no steps");
        return track;
    }

    template <class Fail>
    static Note ReadNote(std::string_view body, const Fail& fail) {
        Note note;
        if (auto colon = body.find(':'); colon != std::string_view::npos) {
            std::string_view v = body.substr(colon + 1);
            auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), note.velocity);
            if (error != std::errc() || end != v.data() + v.size() || note.velocity < 0 || note.velocity > 4)
                fail("the velocity after ':' must be a number from 0 to 4");
            body = body.substr(0, colon);
        }
        // No frequencies in the note means a hit at the instrument's own pitch.
        if (body == "x") return note;
        // The loop runs at the very end of the text as well, so the empty name after the plus in
        // "C3+" is tried and refused. With `<` it would pass as a plain C3. After the last name
        // `at` is one past the size, which ends the loop.
        for (size_t at = 0; at <= body.size();) {
            const size_t plus = std::min(body.find('+', at), body.size());
            auto hz = NoteFrequency(body.substr(at, plus - at));
            if (!hz) fail("not a note, a hit 'x', a rest '.' or a hold '-'");
            note.freqs.push_back(*hz);
            at = plus + 1;
        }
        return note;
    }

    static bool ReadWhole(std::string_view text, int& value) {
        // All of the text has to be used, so "4x" fails, and so does a number too large for an
        // int.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() && !text.empty();
    }

    // "verse" or "verse*4".
    void ReadSequenceItem(const Node& node, Music& music) const {
        std::string name = node.Text();
        int repeat = 1;
        if (auto star = name.rfind('*'); star != std::string::npos) {
            if (!ReadWhole(std::string_view(name).substr(star + 1), repeat) || repeat < 1 || repeat > 256)
                node.Fail(fmt::format("'{}': the repeat after '*' must be a whole number from 1 to 256", name));
            name.resize(star);
        }
        auto found = std::find_if(music.patterns.begin(), music.patterns.end(),
                                  [&](const Pattern& p) { return p.name == name; });
        if (found == music.patterns.end()) node.Fail(fmt::format("no pattern '{}'", name));
        // "verse*4" adds the pattern's index four times, so players of the sequence need not know
        // about repeats.
        music.sequence.insert(music.sequence.end(), repeat, static_cast<int>(found - music.patterns.begin()));
    }

    const Json& instruments_;
    std::string clipName_;
    int rate_;
};

// The name becomes a file name, so dots, slashes and spaces are ruled out. The unsigned char
// matters, because isalnum is undefined for negative values.
bool ValidClipName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

bool Sweeps(const Effect& effect) {
    const auto* filter = std::get_if<Filter>(&effect);
    return filter && filter->sweep;
}

Clip ReadClip(const Node& node, const Json& instruments, const std::string& name) {
    node.ExpectObject({"name", "about", "rate", "channels", "loop", "length", "peak_db", "loudness_db", "voices",
                       "music", "fx"});
    Clip clip;
    clip.name = name;
    // The wide range only makes sure of a whole number; the next line names the two accepted
    // rates. Since the default is one of them, a bad rate was written in the recipe and Member can
    // find it.
    clip.rate = node.Integer("rate", 44100, 1, 1 << 20);
    if (clip.rate != 44100 && clip.rate != 22050) node.Member("rate").Fail("must be 44100 or 22050");
    clip.channels = node.Integer("channels", 1, 1, 2);
    clip.loop = node.Bool("loop", false);
    if (node.Has("length")) clip.length = node.Member("length").Number(0.001, kMaxClipSeconds);
    clip.peakDb = node.Number("peak_db", clip.peakDb, -60.0, 0.0);
    clip.loudnessDb = node.Number("loudness_db", clip.loudnessDb, -60.0, 0.0);

    // Made after the rate has been checked, because frequency and cutoff limits follow from it.
    const ClipParser parser(instruments, name, clip.rate);
    if (node.Has("voices")) {
        const Node voices = node.Member("voices");
        voices.ExpectArray();
        for (size_t i = 0; i < voices.Value().size(); ++i) {
            // The place in the list goes into the seed, so putting a new voice in front changes
            // the noise of those after it, unless they set "seed".
            std::vector<Voice> layers = parser.ReadVoices(voices.Item(i), fmt::format("voice{}", i));
            clip.voices.insert(clip.voices.end(), layers.begin(), layers.end());
        }
    }
    if (node.Has("music")) {
        if (node.Has("length")) node.Member("length").Fail("music sets its own length");
        clip.music = parser.ReadMusic(node.Member("music"));
        // The limit on "length" does not reach music, whose length follows from its tempo and
        // sequence, so it is checked here.
        const double seconds = clip.music->TotalSteps() * clip.music->StepSeconds();
        if (seconds > kMaxClipSeconds)
            node.Member("music").Fail(fmt::format("plays {:.1f} s, longer than {} s", seconds, kMaxClipSeconds));
    }
    if (clip.voices.empty() && !clip.music) node.Fail("has no voices and no music: nothing to play");
    if (node.Has("fx")) clip.fx = ReadEffects(node.Member("fx"), clip.rate);

    // The end can join the start only if it is known where the end is; a clip that runs until its
    // sounds die away has no such point.
    if (clip.loop && !clip.length && !clip.music) node.Fail("a looping clip needs a 'length' or 'music'");
    if (clip.loop) {
        // A sweep would restart audibly at every pass.
        for (size_t i = 0; i < clip.fx.size(); ++i) {
            // Only the clip's own chain is held to this; effects on a voice may sweep.
            if (Sweeps(clip.fx[i])) node.Member("fx").Item(i).Fail("a looping clip's own effects cannot sweep");
        }
    }
    return clip;
}

}  // namespace

RecipeBook ParseRecipes(const Json& document, std::string_view source) {
    RecipeBook book;
    auto error = [&](std::string_view what) {
        engine::log::Error("{}: {}", source, what);
        ++book.errors;
    };
    // Without a list of clips there is nothing to read, so this gives up at once. The problems
    // found after it are counted and reading goes on.
    if (!document.is_object() || !document.contains("clips") || !document.at("clips").is_array()) {
        error("expected an object with a list of 'clips'");
        return book;
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "clips" && key != "instruments") error(fmt::format("{}: unknown field", key));
    }
    static const Json kNoInstruments = Json::object();
    const Json& instruments = document.contains("instruments") ? document.at("instruments") : kNoInstruments;
    // Reading goes on, since clips that use no shared instrument can still be made. Resolve and
    // InstrumentIndex test for an object again before looking a name up.
    if (!instruments.is_object()) error("instruments: expected an object of voices by name");

    const Json& clips = document.at("clips");
    for (size_t i = 0; i < clips.size(); ++i) {
        const Json& entry = clips[i];
        // The name is read by hand ahead of the rest, so that every later complaint can say which
        // clip it is about.
        const bool named = entry.is_object() && entry.contains("name") && entry.at("name").is_string();
        const std::string name = named ? entry.at("name").get<std::string>() : std::string();
        if (!ValidClipName(name)) {
            error(fmt::format("clips[{}]: needs a 'name' of letters, digits, '_' or '-' (it names the file)", i));
            continue;
        }
        // Compares with the clips accepted so far: the first one wins, and a clip that failed to
        // read does not block a later one of the same name.
        if (std::any_of(book.clips.begin(), book.clips.end(), [&](const Clip& c) { return c.name == name; })) {
            error(fmt::format("clip '{}': defined twice", name));
            continue;
        }
        try {
            // The empty path makes places start at the clip's own fields, as in "voices[1].freq".
            // If ReadClip throws, nothing is added to the book.
            book.clips.push_back(ReadClip(Node(entry, ""), instruments, name));
        } catch (const RecipeError& e) {
            error(fmt::format("clip '{}': {}", name, e.what()));
        }
    }
    return book;
}

RecipeBook ParseRecipeText(std::string_view text, std::string_view source) {
    auto document = engine::ParseJson(text, source);
    // Counted as one error, so the caller can tell this from a document that simply has no clips.
    if (!document) return RecipeBook{{}, 1};
    return ParseRecipes(*document, source);
}

RecipeBook LoadRecipes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::log::Error("{}: cannot be opened", path.string());
        // An unreadable file likewise gives an empty book with one error, and nothing is thrown.
        return RecipeBook{{}, 1};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseRecipeText(text.str(), path.string());
}

}  // namespace sfx
