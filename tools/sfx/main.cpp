// sfxgen: renders the game's sound recipes into WAV files. Every sound the
// game plays is synthesised here from assets/Sounds/recipes.json.

#include "platform/log/log.h"
#include "sfx/recipe.h"
#include "sfx/render.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

// Shown as the footer of --help. The defaults and ranges named here are repeated from the recipe
// reader and the renderer, so a change there has to be made here by hand as well.
constexpr const char* kFormat = R"(
Recipe format (JSON; docs/sounds.md has the long version):

{
  "instruments": { "kick": VOICE, ... },     shared voices, by name
  "clips": [ CLIP, ... ]
}

CLIP: "name" (the file: <name>.wav), "about" (a note for the reader),
  "rate" 44100 | 22050, "channels" 1 | 2,
  "loop" (music and ambience: the end joins the start seamlessly),
  "length" seconds (default: until the last sound has died away),
  "peak_db" (default -1), "loudness_db" (default -10: the loudest 50 ms RMS;
  the clip is scaled to whichever of the two it reaches first),
  "voices": [VOICE, ...], "music": MUSIC, "fx": [EFFECT, ...] on the mix.

VOICE (or a list of them, layered): "use" an instrument and override some of
  its fields ("start" and "gain" place and scale all its layers);
  "wave" sine | square | saw | triangle | noise, "color" white | pink | brown,
  "duty" (square, 0.5), "freq" Hz or a note "A4", "C#3", "Bb1",
  "sweep" {"to" Hz, "time" s, "curve" exp | linear}  pitch glide,
  "vibrato" {"rate" Hz, "depth" semitones}, "tremolo" {"rate" Hz, "depth" 0..1},
  "fm" {"ratio", "index", "index_to"}  a sine modulator at freq * ratio,
  "env" {"attack", "decay", "sustain" 0..1, "release", "curve" exp | linear}
        (default 2 ms attack, full sustain, 20 ms release),
  "start" s, "length" s (the gate; default attack + decay), "gain" (1),
  "pan" -1..1 (stereo), "fx" [EFFECT, ...], "seed" (noise; default from the name).

EFFECT: {"type": "lowpass" | "highpass" | "bandpass", "cutoff" Hz, "q",
           "poles" 1 | 2, "to" Hz, "time" s, "curve"}   cutoff sweep with "to"
        {"type": "drive", "amount"}                 tanh saturation
        {"type": "crush", "bits", "rate" Hz}         bit and rate reduction
        {"type": "echo", "delay" s, "feedback", "mix"}
        {"type": "reverb", "size" 0..1, "decay" s, "damping" 0..1, "mix"}

MUSIC: "tempo" bpm, "steps_per_beat" (4: sixteenths),
  "instruments" {name: VOICE} (tracks may also name shared instruments),
  "patterns" {name: {instrument: "STEPS"}}, "sequence" ["intro", "verse*4", ...].
  STEPS: "E2" a note, "C3+Eb3+G3" a chord, "x" a hit at the instrument's pitch,
  "." a rest, "-" holds the note before, ":0.6" after a note sets its velocity,
  "*4" after a step repeats it, "|" is skipped. A shorter track repeats to fill
  its pattern. A note transposes the whole instrument (its first layer sets the
  pitch); its gate is its length in steps unless the instrument sets "length".
  Music loops: whatever rings past the end is heard again at the start.
)";

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders the game's sound recipes into 16-bit PCM WAV files, one per clip."};
    app.footer(kFormat);
    std::string recipesPath;
    std::string outputPath;
    std::vector<std::string> only;
    bool list = false;
    bool verbose = false;
    // hardware_concurrency may return 0 when the count is unknown, and with no workers nothing
    // would be rendered.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("recipes", recipesPath, "the recipe file (JSON)")->required();
    // Not marked as required, because --list works without it; a missing folder is reported
    // further down, once listing is ruled out.
    app.add_option("-o,--output", outputPath, "the folder to write <clip>.wav files into");
    app.add_option("--clip", only, "render only this clip (repeatable)");
    app.add_flag("--list", list, "print the clip names and stop");
    app.add_flag("-v,--verbose", verbose, "print each clip's length and level");
    app.add_option("-j,--jobs", jobs, "clips rendered at once")->check(CLI::Range(1u, 256u));
    CLI11_PARSE(app, argc, argv);

    sfx::RecipeBook book = sfx::LoadRecipes(recipesPath);
    // Starts from the recipe errors already logged. Clips that were read correctly are still
    // rendered, but the exit code stays 1 so that a build script notices.
    int errors = book.errors;
    if (list) {
        for (const sfx::Clip& clip : book.clips) fmt::print("{}\n", clip.name);
        return errors == 0 ? 0 : 1;
    }
    if (outputPath.empty()) {
        engine::log::Error("sfxgen: give the output folder with -o");
        return 1;
    }

    // These point into book.clips, so that vector must not be added to or reordered from here on.
    std::vector<const sfx::Clip*> clips;
    for (const std::string& name : only) {
        auto found = std::find_if(book.clips.begin(), book.clips.end(),
                                  [&](const sfx::Clip& c) { return c.name == name; });
        if (found == book.clips.end()) {
            // An unknown name is counted and the remaining names still go ahead. A name given
            // twice is rendered and written twice.
            engine::log::Error("{}: no clip '{}'", recipesPath, name);
            ++errors;
        } else {
            clips.push_back(&*found);
        }
    }
    // Tests what was asked for, not what was found: if every --clip name is unknown, nothing is
    // rendered, rather than the whole book.
    if (only.empty()) {
        for (const sfx::Clip& clip : book.clips) clips.push_back(&clip);
    }

    std::error_code ec;
    // A folder that already exists is not an error. The error_code form reports a failure through
    // ec instead of throwing.
    std::filesystem::create_directories(outputPath, ec);
    if (ec) {
        engine::log::Error("sfxgen: cannot create '{}': {}", outputPath, ec.message());
        return 1;
    }

    // Rendering is pure, so clips render side by side; writing and logging
    // stay on this thread.
    std::vector<sfx::Rendered> rendered(clips.size());
    // Each next++ hands out one index to exactly one worker, so a thread with a short clip goes
    // straight on to another. The counter ends above the clip count, since every worker has to
    // draw one index too many before it stops.
    std::atomic<size_t> next{0};
    std::vector<std::jthread> workers;
    // There is no use in having more threads than clips, and with no clips none are started.
    for (unsigned w = 0; w < std::min<size_t>(jobs, clips.size()); ++w) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < clips.size(); i = next++) rendered[i] = sfx::RenderClip(*clips[i]);
        });
    }
    // Destroying a jthread joins it, so this waits until every clip is done. It has to stay ahead
    // of the loop below, which reads the results, and it makes those reads see all that the
    // workers wrote.
    workers.clear();

    int written = 0;
    for (size_t i = 0; i < clips.size(); ++i) {
        if (!sfx::WriteClip(*clips[i], rendered[i], outputPath)) {
            // A failed write costs only its own clip; the others are still written.
            ++errors;
            continue;
        }
        ++written;
        if (verbose) {
            const sfx::Level level = sfx::Measure(rendered[i].samples, rendered[i].channels, rendered[i].rate);
            engine::log::Info("{:<20} {:6.2f} s  {} ch  peak {:6.1f} dB  loudness {:6.1f} dB", clips[i]->name,
                              rendered[i].Seconds(), rendered[i].channels, level.peakDb, level.loudnessDb);
        }
    }
    // The problem count takes in recipe errors, unknown clip names and failed writes alike.
    engine::log::Info("sfxgen: wrote {} clip{} to {}{}", written, written == 1 ? "" : "s", outputPath,
                      errors ? fmt::format(" ({} problem{} above)", errors, errors == 1 ? "" : "s") : "");
    return errors == 0 ? 0 : 1;
}
