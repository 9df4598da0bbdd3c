#pragma once
// The test room (or another scene) played by the whole game: the game's
// types and its root, as `shooter --headless --scene TestRoom` plays it.
// Tests that need only the room, the player and what lies below them use
// tests/player/room_run.h instead.

#include "../player/scene_run.h"
#include "core/di.h"
#include "core/game/game.h"
#include "core/game/game_types.h"
#include "core/game_state.h"
#include "core/levels/level_manager.h"
#include "pools/pool_manager.h"

namespace testroom {

class TestRoomRun : public SceneRun {
public:
    // `scene` is another scene of the game to run; `freshData` and `screen` as for SceneRun.
    explicit TestRoomRun(const std::string& script = "", int frames = -1, std::filesystem::path screenshot = {},
                         const std::string& scene = "TestRoom", bool freshData = true, const RunScreen& screen = {})
        : SceneRun(RegisterGameTypes, script, frames, std::move(screenshot), scene, freshData, screen) {}

    Game& game() { return *Game::Instance(); }
    // The test level's index: it follows the campaign in the main scene's list.
    static int TestLevel() {
        const std::vector<Level>& levels = LevelManager::Instance()->AllLevels;
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].name == "Test Level") return static_cast<int>(i);
        }
        return 0;
    }
    Player& player() { return *game().mainPlayer; }
    engine::Transform& body() { return player().playerPrefab->transform(); }
};

}  // namespace testroom
