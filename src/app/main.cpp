// The game's entry point: a window, or a headless run for tests and demos.

#include "app/command_line.h"
#include "core/game_types.h"
#include "platform/runtime/engine.h"

#ifndef SHOOTER_DEFAULT_ASSETS
#define SHOOTER_DEFAULT_ASSETS "assets"
#endif
#ifndef SHOOTER_GENERATED_ASSETS
#define SHOOTER_GENERATED_ASSETS ""
#endif

int main(int argc, char** argv) {
    engine::EngineOptions defaults;
    defaults.assets = SHOOTER_DEFAULT_ASSETS;
    defaults.generated = SHOOTER_GENERATED_ASSETS;
    CommandLine line = ReadCommandLine(argc, argv, std::move(defaults));
    if (line.exitCode) return *line.exitCode;

    RegisterGameTypes();
    engine::Engine engine(line.options);
    return engine.Run();
}
