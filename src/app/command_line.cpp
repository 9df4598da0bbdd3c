/*
 * Declares the program's options with CLI11, checks them and gathers the result in one
 * CommandLine. The options are bound to fields of that object, so parsing writes straight into it,
 * over the defaults. Each value is first checked alone by a validator, which returns an empty
 * string to accept it or a message to refuse it. CheckTogether then compares options with each
 * other, from a callback that runs within the parse. A parse that ends early sets exitCode and may
 * leave the other fields partly filled, so callers look at exitCode first.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

// ---- Single values ----------------------------------------------------------
// Checked as text before CLI11 converts them, so that every bad value gets a
// message saying what was expected.

template <class T>
CLI::Validator WholeNumber(T lowest, T highest) {
    // The bounds are captured by copy, since the validator runs after this function has returned.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            T value{};
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The text must be used up whole and fit T, so "12x" and a number too large for T fail
            // before the range matters.
            if (ec == std::errc{} && end == text.data() + text.size() && value >= lowest && value <= highest) {
                return {};
            }
            return fmt::format("expected a whole number from {} to {}, got '{}'", lowest, highest, text);
        },
        "");
}

// Content is named, not located: a name that could leave its folder is refused.
CLI::Validator Name(std::string_view example) {
    // The example is held as a view, so it must outlive the validator, as a string literal does.
    return CLI::Validator(
        [example](std::string& text) -> std::string {
            // A leading dot rules out ".." and hidden names, and either slash rules out a path on
            // any platform: "MainScene" passes, "a/b" does not.
            bool path = text.empty() || text.front() == '.' || text.find_first_of("/\\") != std::string::npos;
            if (!path) return {};
            return fmt::format("'{}' is not a name; give one such as {}", text, example);
        },
        "NAME");
}

// A save slot as the menus number them, or the last save.
CLI::Validator SaveSlot() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Calls the number validator directly, where an empty answer means accepted. Its own
            // message is dropped, as it would not mention "last".
            if (text == "last" || WholeNumber(1, 10)(text).empty()) return {};
            return fmt::format("expected a save slot from 1 to 10, or last, got '{}'", text);
        },
        "SLOT");
}

CLI::Validator CameraPlaceText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Parses only to learn whether the text is good; the --camera option parses it again
            // to store the place.
            std::string error;
            return ParseCameraPlace(text, error) ? std::string{} : error;
        },
        "x,y,z,yaw[,pitch]");
}

CLI::Validator Device() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (engine::ParseDevice(text)) return {};
            return fmt::format("expected phone, tablet or desktop, got '{}'", text);
        },
        "phone|tablet|desktop");
}

constexpr int kMaxFrames = std::numeric_limits<int>::max();
// Past any screen; keeps an offscreen surface from asking for gigabytes.
constexpr int kMaxSide = 16384;

// ---- Options ----------------------------------------------------------------

void AddRunOptions(CLI::App& app, engine::EngineOptions& o) {
    app.add_flag("--headless", o.headless, "run without a window or sound device, on a fixed frame time");
    // The check refuses negative numbers, so a negative count can only come from the defaults.
    // CheckTogether reads that as no --frames given.
    app.add_option("--frames", o.frames, "stop after N frames (0: start, then stop)")
        ->check(WholeNumber(0, kMaxFrames));
    // The type is spelled out so that the full unsigned range is accepted; from_chars refuses a
    // minus sign for it.
    app.add_option("--seed", o.seed, "random seed")
        ->check(WholeNumber<uint64_t>(0, std::numeric_limits<uint64_t>::max()));
    app.add_option("--input", o.inputScript, "drive the run from an input script")->check(CLI::ExistingFile);
    app.add_option("--record", o.recordInput, "record live input into an input script");
    app.add_option("--data-dir", o.dataDir, "folder of the preference store");
    app.add_option("--scene", o.scene, "start this scene instead of the first one")->check(Name("MainScene"));
    app.add_option("--assets", o.assets, "content folder")->check(CLI::ExistingDirectory);
}

void AddCampaignOptions(CLI::App& app, CommandLine& line) {
    // Kept because the options below depend on it: --difficulty is refused without --level, and
    // --load is refused together with it.
    CLI::Option* level =
        app.add_option("--level", line.level, "start a new game in this campaign level (index or name)");
    app.add_option("--difficulty", line.difficulty, "difficulty of --level: 0 easy, 1 normal, 2 hard")
        ->check(WholeNumber(0, 2))
        ->needs(level);
    app.add_option("--load", line.load, "load this save slot: 1 to 10, or last")->check(SaveSlot())->excludes(level);
    app.add_flag("--list-levels", line.listLevels, "print the campaign: index, name and scene of each level");
}

// What the checks across options ask of the screen options.
struct ScreenOptions {
    // The app owns the options, so these pointers are good only while it lives. Dereferenced, an
    // option tests true once it was given on the line.
    CLI::Option* screenshot;
    CLI::Option* atFrame;
};

ScreenOptions AddScreenOptions(CLI::App& app, CommandLine& line) {
    engine::EngineOptions& o = line.options;
    ScreenOptions added;
    // Added before --at-frame, which names it as the option it needs.
    added.screenshot = app.add_option("--screenshot", o.screenshot, "write the screen as PNG to FILE");
    added.atFrame = app.add_option("--at-frame", o.screenshotFrame,
                                   "frame of the screenshot, counted from 0 (default: the last)")
                        ->check(WholeNumber(0, kMaxFrames))
                        ->needs(added.screenshot);
    // Width and height are kept so that --device, which brings a screen of its own, can exclude
    // both.
    CLI::Option* width = app.add_option("--width", o.width, "window width")->check(WholeNumber(1, kMaxSide));
    CLI::Option* height = app.add_option("--height", o.height, "window height")->check(WholeNumber(1, kMaxSide));
    app.add_flag("--fullscreen", o.fullscreen, "full screen");
    // A function converts the name, since the field holds no text. The Device check runs first, so
    // ParseDevice gets only names it knows.
    app.add_option_function<std::string>(
           "--device", [&o](const std::string& name) { o.device = engine::ParseDevice(name); },
           "screen, safe area and input of a phone, a tablet or a desktop")
        ->check(Device())
        ->excludes(width)
        ->excludes(height);
    app.add_option_function<std::string>(
           "--camera",
           [&line](const std::string& text) {
               // Left unread: CameraPlaceText has already refused any text that would fill it.
               std::string error;
               line.camera = ParseCameraPlace(text, error);
           },
           "once the level is in play, put the player's eyes (with no player: the camera) there, "
           "turned by yaw and pitch in degrees")
        ->check(CameraPlaceText());
    return added;
}

// ---- Options together ---------------------------------------------------------

void CheckTogether(const engine::EngineOptions& o, const ScreenOptions& screen) {
    // Without a window to close, only a frame count ends the run.
    if (o.headless && o.frames < 0) throw CLI::ValidationError("--headless", "needs --frames N to know when to stop");
    // Frames count from 0, so with --frames 10 the last is 9: --at-frame 9 passes and 10 is
    // refused. Without --frames there is no upper limit to compare with.
    if (*screen.atFrame && o.frames >= 0 && o.screenshotFrame >= o.frames) {
        throw CLI::ValidationError(
            "--at-frame", fmt::format("frame {} never comes: with --frames {} the last frame is {} (the first is 0)",
                                      o.screenshotFrame, o.frames, o.frames - 1));
    }
    // Catches a screenshot asked for without --at-frame, which the test above lets through.
    if (*screen.screenshot && o.frames == 0) {
        throw CLI::ValidationError("--screenshot", "--frames 0 draws no frame to take it of");
    }
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv, engine::EngineOptions defaults) {
    // The app below keeps references into this object, so it is declared first and stays in place
    // until parsing is over.
    CommandLine line;
    // Moved in before the options are added, so an option missing from the line leaves its default
    // as it was.
    line.options = std::move(defaults);
    engine::EngineOptions& o = line.options;

    CLI::App app{"Shooter: a first-person shooter"};
    AddRunOptions(app, o);
    ScreenOptions screen = AddScreenOptions(app, line);
    AddCampaignOptions(app, line);
    // Runs inside parse, so a ValidationError thrown by CheckTogether reaches the same catch as
    // CLI11's own errors.
    app.callback([&] { CheckTogether(o, screen); });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the help or the error; every bad line exits alike.
        line.exitCode = app.exit(e) == 0 ? 0 : 2;
    }
    return line;
}
