/*
 * Feeds small recipe texts to the parser and checks the clips, error messages and notes that come
 * out. ParseClip wraps one clip's members in a whole document and parses it while a log capture is
 * alive, so a test sees both the book and the errors logged. Faulty clips must be dropped with a
 * message that names the place, while well-formed ones are checked field by field. Music goes one
 * step further: its parsed patterns pass through ExpandMusic, and the resulting voices are looked
 * up by start time and frequency. No audio is rendered here.
 */
#include "sfx/recipe.h"

#include "platform/log/log.h"
#include "sfx/sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace sfx {
namespace {

// One clip named "Shot" with the given members, parsed with errors captured.
struct Parsed {
    RecipeBook book;
    std::vector<std::string> errors;
};

// The members are pasted as they stand into the clip's JSON object after its name, so they must be
// comma-separated pairs with no comma at the end. The instruments are a whole JSON object, empty
// by default.
Parsed ParseClip(const std::string& members, const std::string& instruments = "{}") {
    // Must exist before the parse, since it collects what is logged while it lives. The errors are
    // copied into the result before it goes.
    engine::log::Capture capture;
    Parsed p;
    p.book = ParseRecipeText(R"({"instruments": )" + instruments + R"(, "clips": [{"name": "Shot", )" + members + "}]}",
                             "recipes.json");
    p.errors = capture.Errors();
    return p;
}

TEST(SfxRecipe, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        double hz;
    };
    // Each semitone multiplies by the twelfth root of 2, with A4 at 440. C4 lies nine semitones
    // lower: 440 * 2^(-9/12) = 261.6256. C#4 and Db4 are two spellings of one pitch.
    const Case cases[] = {{"A4", 440.0}, {"A0", 27.5}, {"C4", 261.6256}, {"C#4", 277.1826},
                          {"Db4", 277.1826}, {"Bb1", 58.2705}, {"E2", 82.4069}, {"B9", 15804.27}};
    for (const Case& c : cases) {
        auto hz = NoteFrequency(c.name);
        ASSERT_TRUE(hz) << c.name;
        EXPECT_NEAR(*hz, c.hz, 0.01) << c.name;
    }
    // A name needs a letter from A to G and a single octave digit, in that order, with at most a
    // sharp or flat between them and nothing after.
    for (const char* bad : {"", "A", "H4", "A#", "Ax4", "A10", "4A", "a4 "}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(SfxRecipe, ReadsEveryPartOfAVoice) {
    const Parsed p = ParseClip(R"("rate": 22050, "length": 0.5, "peak_db": -3, "voices": [{
        "wave": "square", "duty": 0.25, "freq": "A3", "sweep": {"to": 55, "time": 0.2, "curve": "linear"},
        "vibrato": {"rate": 6, "depth": 0.5}, "tremolo": {"rate": 20, "depth": 0.3},
        "fm": {"ratio": 2, "index": 3, "index_to": 1},
        "env": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.2, "curve": "linear"},
        "start": 0.05, "length": 0.3, "gain": 0.8, "pan": -0.5, "seed": 7,
        "fx": [{"type": "bandpass", "cutoff": 800, "to": 3200, "q": 2},
               {"type": "lowpass", "cutoff": 500, "poles": 1}, {"type": "drive", "amount": 3},
               {"type": "crush", "bits": 6, "rate": 8000}, {"type": "echo", "delay": 0.1},
               {"type": "reverb", "decay": 2}]}])");
    // The message is evaluated only when the check fails, so errors[0] is not touched while the
    // list is empty.
    ASSERT_TRUE(p.errors.empty()) << p.errors[0];
    ASSERT_EQ(p.book.clips.size(), 1u);
    const Clip& clip = p.book.clips[0];
    EXPECT_EQ(clip.rate, 22050);
    EXPECT_EQ(clip.peakDb, -3);
    EXPECT_EQ(clip.length, 0.5);
    ASSERT_EQ(clip.voices.size(), 1u);
    const Voice& v = clip.voices[0];
    EXPECT_EQ(v.wave, Wave::Square);
    EXPECT_EQ(v.duty, 0.25);
    // A3 lies an octave below A4, so the note name becomes 220 Hz.
    EXPECT_DOUBLE_EQ(v.freq, 220.0);
    ASSERT_TRUE(v.pitch);
    // 55 Hz over the starting 220 Hz is 0.25.
    EXPECT_DOUBLE_EQ(v.pitch->ratio, 0.25);  // kept relative, so transposed notes glide the same interval
    EXPECT_EQ(v.pitch->curve, Curve::Linear);
    EXPECT_EQ(v.vibrato.depth, 0.5);
    EXPECT_EQ(v.tremolo.rate, 20);
    ASSERT_TRUE(v.fm);
    EXPECT_EQ(v.fm->indexEnd, 1);
    EXPECT_EQ(v.env.sustain, 0.5);
    EXPECT_EQ(v.env.curve, Curve::Linear);
    EXPECT_EQ(v.length, 0.3);
    EXPECT_EQ(v.seed, 7u);
    ASSERT_EQ(v.fx.size(), 6u);
    // The effects must keep the order they were written in. std::get throws if the entry holds
    // another kind of effect, so these lines check the type as well as the values.
    const auto& band = std::get<Filter>(v.fx[0]);
    EXPECT_EQ(band.kind, FilterKind::Bandpass);
    ASSERT_TRUE(band.sweep);
    // A filter sweep is kept as a ratio too: 3200 over 800 is 4.
    EXPECT_DOUBLE_EQ(band.sweep->ratio, 4.0);
    EXPECT_EQ(std::get<Filter>(v.fx[1]).poles, 1);
    EXPECT_EQ(std::get<Crush>(v.fx[3]).bits, 6);
    EXPECT_EQ(std::get<Reverb>(v.fx[5]).decay, 2);
}

// Each case holds a single mistake and a fragment of the message it must give. The fragment names
// the path down to the faulty member, such as voices[0].env.decay, so an author can find it in a
// long file.
TEST(SfxRecipe, MistakesNameTheClipAndTheField) {
    struct Case {
        const char* members;
        const char* error;
    };
    // Two of the music cases need some arithmetic. A kick of 3 steps does not fit evenly into the
    // 4 steps of the bass. In the last case "x .*99" makes 100 steps and "a*3" makes 300; at tempo
    // 20 a step takes 0.75 s, so the piece would last 225 s.
    const Case cases[] = {
        {R"("voices": [{"freq": "loud"}])", "clip 'Shot': voices[0].freq: 'loud' is not a note"},
        {R"("voices": [{"freq": 30000}])", "voices[0].freq: 30000 is outside 1 to 22050"},
        {R"("voices": [{"wave": "sawtooth"}])", "voices[0].wave: 'sawtooth' is not one of 'sine', 'square'"},
        {R"("voices": [{"atack": 0.1}])", "voices[0].atack: unknown field"},
        {R"("voices": [{"env": {"decay": "long"}}])", "voices[0].env.decay: expected a number"},
        {R"("voices": [{"wave": "sine", "color": "pink"}])", "voices[0].color: only noise has a colour"},
        {R"("voices": [{"wave": "saw", "duty": 0.2}])", "voices[0].duty: only square waves have a duty"},
        {R"("voices": [{"wave": "noise", "vibrato": {}}])", "voices[0].vibrato: noise has no pitch to move"},
        {R"("voices": [{"sweep": {"time": 1}}])", "voices[0].sweep: needs 'to'"},
        {R"("voices": [{"fx": [{"type": "flanger"}]}])", "voices[0].fx[0].type: 'flanger' is not an effect"},
        {R"("voices": [{"fx": [{"type": "lowpass", "cutoff": 5}]}])", "voices[0].fx[0].cutoff: 5 is outside"},
        {R"("voices": [{"fx": [{"type": "bandpass", "poles": 1}]}])", "fx[0].poles: a band pass needs 2 poles"},
        {R"("voices": [{"fx": [{"type": "lowpass", "time": 1}]}])", "fx[0]: 'time' and 'curve' sweep the cutoff"},
        {R"("voices": [{"use": "kik"}])", "voices[0].use: no instrument 'kik'"},
        {R"("voices": [[]])", "voices[0]: has no layers"},
        {R"("rate": 48000, "voices": [{}])", "clip 'Shot': rate: must be 44100 or 22050"},
        {R"("channels": 3, "voices": [{}])", "channels: 3 is outside 1 to 2"},
        {R"("loop": true, "voices": [{}])", "a looping clip needs a 'length' or 'music'"},
        {R"("loop": true, "length": 1, "voices": [{}], "fx": [{"type": "lowpass", "to": 200}])",
         "fx[0]: a looping clip's own effects cannot sweep"},
        {R"("voices": [])", "has no voices and no music"},
        {R"("music": {"patterns": {"a": {"kick": "x"}}, "sequence": ["a"]}, "length": 2)",
         "length: music sets its own length"},
        {R"("music": {"patterns": {"a": {"bass": "C2 H2"}}, "sequence": ["a"]})",
         "music.patterns.a.bass: step 2 'H2': not a note"},
        {R"("music": {"patterns": {"a": {"bass": "- C2"}}, "sequence": ["a"]})", "step 1 '-': holds no note"},
        {R"("music": {"patterns": {"a": {"bass": "C2:9"}}, "sequence": ["a"]})", "the velocity after ':'"},
        {R"("music": {"patterns": {"a": {"bass": ".*0"}}, "sequence": ["a"]})", "the repeat after '*'"},
        {R"("music": {"patterns": {"a": {"drum": "x"}}, "sequence": ["a"]})", "music.patterns.a.drum: no instrument"},
        {R"("music": {"patterns": {"a": {"kick": "x . .", "bass": "C2 . . ."}}, "sequence": ["a"]})",
         "music.patterns.a: track steps (kick 3, bass 4) do not repeat evenly into 4"},
        {R"("music": {"patterns": {"a": {"kick": "x"}}, "sequence": ["b"]})", "music.sequence[0]: no pattern 'b'"},
        {R"("music": {"patterns": {"a": {"kick": "x"}}, "sequence": []})", "music.sequence: plays no pattern"},
        {R"("music": {"tempo": 20, "patterns": {"a": {"kick": "x .*99"}}, "sequence": ["a*3"]})",
         "longer than 120 s"},
    };
    // Defines the instruments that the cases use correctly, so that those fail for their intended
    // mistake alone. 'kik' and 'drum' are left undefined on purpose.
    const std::string kick = R"({"kick": {"freq": 60}, "bass": {"wave": "saw"}})";
    for (const Case& c : cases) {
        const Parsed p = ParseClip(c.members, kick);
        // One mistake drops the whole clip; no half-read clip reaches the book.
        EXPECT_TRUE(p.book.clips.empty()) << c.members;
        // The book's count and the log must agree on exactly one error, so a mistake may not set
        // off further messages.
        EXPECT_EQ(p.book.errors, 1) << c.members;
        ASSERT_EQ(p.errors.size(), 1u) << c.members;
        // The message must begin with the file and the clip, not merely contain them.
        EXPECT_EQ(p.errors[0].rfind("recipes.json: clip 'Shot': ", 0), 0u) << p.errors[0];
        EXPECT_NE(p.errors[0].find(c.error), std::string::npos) << p.errors[0];
    }
}

TEST(SfxRecipe, ABadClipLeavesTheOthers) {
    engine::log::Capture capture;
    const RecipeBook book = ParseRecipeText(R"({"clips": [
        {"name": "Good", "voices": [{}]},
        {"name": "Bad", "voices": [{"gain": -1}]},
        {"name": "Good", "voices": [{}]},
        {"name": "no/slashes", "voices": [{}]},
        {"voices": [{}]},
        {"name": "AlsoGood", "voices": [{}]}], "extra": 1})",
                                            "recipes.json");
    // The first "Good" is kept and its duplicate refused, so the survivors stand in the order they
    // were written.
    ASSERT_EQ(book.clips.size(), 2u);
    EXPECT_EQ(book.clips[0].name, "Good");
    EXPECT_EQ(book.clips[1].name, "AlsoGood");
    // One each for the negative gain, the second "Good", the name with a slash, the missing name
    // and the unknown member "extra". That last one belongs to the document and costs no clip.
    EXPECT_EQ(book.errors, 5);
    EXPECT_TRUE(capture.Contains("clip 'Bad': voices[0].gain"));
    EXPECT_TRUE(capture.Contains("clip 'Good': defined twice"));
    EXPECT_TRUE(capture.Contains("clips[3]: needs a 'name'"));
    EXPECT_TRUE(capture.Contains("clips[4]: needs a 'name'"));
    EXPECT_TRUE(capture.Contains("extra: unknown field"));

    // Drops the messages from above, so the checks below can match only what the next two calls
    // log.
    capture.Clear();
    // Text that is not valid JSON counts as one error in the book that comes back, just as a file
    // that cannot be opened does.
    EXPECT_EQ(ParseRecipeText("{\"clips\": [", "broken.json").errors, 1);
    EXPECT_TRUE(capture.Contains("broken.json"));
    EXPECT_EQ(LoadRecipes("/nonexistent/recipes.json").errors, 1);
    EXPECT_TRUE(capture.Contains("/nonexistent/recipes.json: cannot be opened"));
}

// An instrument may have several layers and may use another instrument. The voice's start is added
// to that of each layer and its gain multiplies theirs, which keeps the layers' timing and
// balance.
TEST(SfxRecipe, UseStartsFromAnInstrumentPlacedAndScaledAsAWhole) {
    const Parsed p = ParseClip(R"("voices": [{"use": "hit", "start": 0.5, "gain": 0.5, "env": {"decay": 0.9}}])",
                               R"({"hit": [{"wave": "sine", "freq": 100, "gain": 0.8, "env": {"decay": 0.1, "sustain": 0}},
                                           {"use": "snap", "start": 0.01}],
                                   "snap": {"wave": "noise", "color": "pink"}})");
    ASSERT_TRUE(p.errors.empty()) << p.errors[0];
    const auto& voices = p.book.clips.at(0).voices;
    // One voice entry becomes two: the sine layer, and the noise that the second layer takes from
    // "snap".
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].wave, Wave::Sine);
    EXPECT_DOUBLE_EQ(voices[0].start, 0.5);
    // The layer's 0.8 times the voice's 0.5.
    EXPECT_DOUBLE_EQ(voices[0].gain, 0.4);
    EXPECT_EQ(voices[0].env.decay, 0.9);  // nested members override one by one...
    EXPECT_EQ(voices[0].env.sustain, 0);  // ...and keep the rest
    EXPECT_EQ(voices[1].color, NoiseColor::Pink);
    // The voice's 0.5 plus the layer's own 0.01, so the snap still comes 10 ms after the sine.
    EXPECT_DOUBLE_EQ(voices[1].start, 0.51);
    EXPECT_DOUBLE_EQ(voices[1].gain, 0.5);
    // Neither layer was given a seed, yet the two must differ.
    EXPECT_NE(voices[0].seed, voices[1].seed);

    // Following a to b and back to a would never end, so the parser must notice the circle and
    // report it once.
    const Parsed circle = ParseClip(R"("voices": [{"use": "a"}])", R"({"a": {"use": "b"}, "b": {"use": "a"}})");
    ASSERT_EQ(circle.errors.size(), 1u);
    EXPECT_NE(circle.errors[0].find("use each other in a circle"), std::string::npos);
}

// In a pattern each item takes one step: a note name starts a note, '-' holds the one before, '.'
// rests and 'x' strikes. '+' joins notes into a chord, '*' repeats an item and ':' sets the
// velocity. The bar '|' takes no step. The bass line of the verse therefore fills steps 0 to 7,
// with notes at 0, 4, 5 and 7.
TEST(SfxRecipe, PatternsBecomeNotesInSequence) {
    const Parsed p = ParseClip(R"("music": {"tempo": 120, "instruments": {
            "bass": [{"wave": "saw", "freq": "C2"}, {"wave": "sine", "freq": "C1", "gain": 0.5}],
            "hat": {"wave": "noise", "length": 0.02}},
        "patterns": {
            "verse": {"bass": "C2 - - . | C2+G2*2 . Eb2:0.5", "hat": "x ."},
            "end": {"bass": "G1 -*3"}},
        "sequence": ["verse*2", "end"]})");
    ASSERT_TRUE(p.errors.empty()) << p.errors[0];
    const Music& music = *p.book.clips.at(0).music;
    // The verse has 8 steps and is played twice; the end has 4, one note and three holds.
    EXPECT_EQ(music.TotalSteps(), 8 + 8 + 4);
    // At tempo 120 a beat takes 0.5 s and a step is a quarter of that, so 20 steps last 2.5 s.
    EXPECT_DOUBLE_EQ(MusicSeconds(music), 20 * 0.125);

    const Track& bass = music.patterns[0].tracks[0];
    ASSERT_EQ(bass.notes.size(), 4u);
    // The note's own step and its two holds; the rest at step 3 ends it.
    EXPECT_EQ(bass.notes[0].steps, 3);
    EXPECT_EQ(bass.notes[1].step, 4);
    // A chord stays one note with two frequencies, which is why the repeated chord adds two notes,
    // not four.
    EXPECT_EQ(bass.notes[1].freqs.size(), 2u);
    EXPECT_EQ(bass.notes[2].step, 5);
    EXPECT_EQ(bass.notes[3].step, 7);
    EXPECT_EQ(bass.notes[3].velocity, 0.5);

    const std::vector<Voice> voices = ExpandMusic(music);
    // Counts the voices that start at a time with a pitch. The small tolerances absorb rounding,
    // and an exact count of 1 also catches a note that was expanded twice.
    auto at = [&](double start, double freq) {
        return std::count_if(voices.begin(), voices.end(), [&](const Voice& v) {
            return std::abs(v.start - start) < 1e-9 && std::abs(v.freq - freq) < 0.01;
        });
    };
    const double c2 = *NoteFrequency("C2"), c1 = *NoteFrequency("C1"), g1 = *NoteFrequency("G1");
    EXPECT_EQ(at(0.0, c2), 1);
    EXPECT_EQ(at(0.0, c1), 1);  // the sub layer follows the note
    // The second verse starts after 8 steps of 0.125 s.
    EXPECT_EQ(at(1.0, c2), 1);  // the second pass of the verse
    EXPECT_EQ(at(2.0, g1), 1);
    // The second layer is written an octave below the first, C1 against C2, and keeps that ratio
    // on other notes: G1 sounds with half its frequency beneath it. Both start at 2.0 s, after 16
    // steps.
    EXPECT_EQ(at(2.0, g1 / 2), 1);
    // The hat track of two steps repeats across its eight-step pattern.
    const auto hats = std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.wave == Wave::Noise; });
    // One strike every two steps gives four in a verse, and the verse is played twice. The end has
    // no hat track.
    EXPECT_EQ(hats, 2 * 4);
    const auto first = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return v.wave == Wave::Saw; });
    // The first saw voice is the opening C2, and its three steps become a length of 0.375 s.
    EXPECT_DOUBLE_EQ(*first->length, 3 * 0.125);
    // Every hit has its own noise.
    std::set<uint64_t> seeds;
    // A set drops duplicates, so equal sizes mean that no two voices share a seed. A shared one
    // would make repeated hats sound identical.
    for (const Voice& v : voices) seeds.insert(v.seed);
    EXPECT_EQ(seeds.size(), voices.size());
}

}  // namespace
}  // namespace sfx
