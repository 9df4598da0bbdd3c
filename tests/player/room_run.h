#pragma once
// The test room played without the game root (room_root.h): the room's
// content, the player made at its start and in control, the subsystems below
// the root. `shooter --scene TestRoom` plays the same room with the root.

#include "room_root.h"
#include "scene_run.h"

namespace testroom {

class RoomRun : public SceneRun {
public:
    explicit RoomRun(const std::string& script = "", int frames = -1, std::filesystem::path screenshot = {})
        : SceneRun(RegisterRoomTypes, script, frames, std::move(screenshot), "TestRoom") {}

    RoomRoot& root() { return *RoomRoot::Instance(); }
    // The root's player, also after it was destroyed and stopped being current.
    Player& player() { return *root().player; }
    engine::Transform& body() { return player().playerPrefab->transform(); }
    // The roster's state of a role: what the player switches to.
    static GameState* State(GameStateId id) { return GameStatesManager::State(id); }
};

}  // namespace testroom
