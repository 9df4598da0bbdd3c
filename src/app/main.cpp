// The game's entry point: a window, or a headless run for tests and demos.

#include "app/camera_placement.h"
#include "app/campaign_options.h"
#include "app/command_line.h"
#include "core/game/direct_start.h"
#include "core/game/game_types.h"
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
    if (line.listLevels) return ListLevels(line.options.assets);
    std::optional<int> level;
    if (!line.level.empty()) {
        level = ResolveLevel(line.options.assets, line.level);
        if (!level) return 2;
    }
    // A campaign level's own scene has no game around it: it is played as
    // that level, in the main scene and straight into play.
    if (!level && !line.options.scene.empty()) {
        level = LevelOfScene(line.options.assets, line.options.scene);
        if (level) line.options.scene.clear();
    }

    RegisterGameTypes();
    engine::Engine engine(line.options);
    if (!engine.Start()) return 2;
    // A request belongs to the world the engine just made; the game reads it on its first frames.
    if (level) DirectStart::RequestNewGame(*level, line.difficulty);
    if (!line.load.empty()) DirectStart::RequestLoad(ParseSlot(line.load)->slot);
    if (line.camera) PlaceCameraWhenReady(engine.world(), *line.camera);
    return engine.Run();
}
