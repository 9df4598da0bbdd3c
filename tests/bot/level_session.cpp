/*
 * Prepares an empty data folder, starts a headless engine on the main scene, and asks for a new
 * game only if that start succeeded.
 */
#include "bot/level_session.h"

#include "core/game/direct_start.h"
#include "core/game/game_types.h"
#include "persistence/settings.h"

namespace playtest {

LevelSession::LevelSession(int level, int difficulty, const std::filesystem::path& dataDir,
                           engine::EngineOptions o) {
    // Deletes the folder with everything in it, so dataDir must be one kept for this session
    // alone.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    o.assets = SHOOTER_ASSETS_DIR;
    o.generated = SHOOTER_GENERATED_DIR;
    o.dataDir = dataDir;
    o.scene = "MainScene";
    o.headless = true;
    // Settings are process-wide and another session may have read its own store.
    Settings::ResetForTests();
    RegisterGameTypes();
    engine_ = std::make_unique<engine::Engine>(o);
    started_ = engine_->Start();
    if (started_) DirectStart::RequestNewGame(level, difficulty);
}

LevelSession::~LevelSession() = default;

}  // namespace playtest
