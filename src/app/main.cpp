// The game's entry point: a window, or a headless run for tests and demos.

#include "core/game_types.h"
#include "platform/log/log.h"
#include "platform/runtime/engine.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#ifndef SHOOTER_DEFAULT_ASSETS
#define SHOOTER_DEFAULT_ASSETS "assets"
#endif
#ifndef SHOOTER_GENERATED_ASSETS
#define SHOOTER_GENERATED_ASSETS ""
#endif

int main(int argc, char** argv) {
    engine::EngineOptions o;
    o.assets = SHOOTER_DEFAULT_ASSETS;
    o.generated = SHOOTER_GENERATED_ASSETS;
    std::string assets, dataDir, input, record, screenshot;

    CLI::App app{"Shooter: a first-person shooter"};
    app.add_flag("--headless", o.headless, "run without a window or sound device, on a fixed frame time");
    app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "random seed");
    app.add_option("--input", input, "drive the run from an input script")->check(CLI::ExistingFile);
    app.add_option("--record", record, "record live input into an input script");
    app.add_option("--screenshot", screenshot, "write the screen as PNG to FILE");
    app.add_option("--at-frame", o.screenshotFrame, "frame of the screenshot (default: the last)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "folder of the preference store");
    app.add_option("--scene", o.scene, "start this scene instead of the first one");
    app.add_option("--assets", assets, "content folder")->check(CLI::ExistingDirectory);
    app.add_option("--width", o.width, "window width")->check(CLI::PositiveNumber);
    app.add_option("--height", o.height, "window height")->check(CLI::PositiveNumber);
    app.add_flag("--fullscreen", o.fullscreen, "full screen");
    CLI11_PARSE(app, argc, argv);

    if (o.headless && o.frames < 0) {
        engine::log::Error("--headless needs --frames N");
        return 2;
    }
    if (!assets.empty()) o.assets = assets;
    o.dataDir = dataDir;
    o.inputScript = input;
    o.recordInput = record;
    o.screenshot = screenshot;

    RegisterGameTypes();
    engine::Engine engine(o);
    return engine.Run();
}
