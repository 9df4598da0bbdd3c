#pragma once
// The test room without the game root. In the room's content these stand
// where `Game` and `PlayerStartPoint` stand (they take those content names),
// so the player's and the weapons' tests play the real room, body, HUD and
// weapons while linking only the subsystems, not the root and its states.

#include "core/component_singleton.h"
#include "core/game_root.h"
#include "core/game_state.h"
#include "platform/scene/type_registry.h"

#include <array>
#include <memory>

class Player;

// Installs the rules of the folders below the root and the running game
// link, owns the player the start makes, drives the weapons each frame as the root does, and fills the
// state roster with plain states, so a switch the player makes (death, the
// end) shows as the roster's state of that role being current.
class RoomRoot : public ComponentSingleton<RoomRoot, GameRoot> {
public:
    RoomRoot();
    ~RoomRoot() override;

    std::unique_ptr<Player> player;

    static void Reflect(engine::Fields<RoomRoot>& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::array<GameState, static_cast<size_t>(GameStateId::Count)> states_;
};

// Makes the room's player at this object's place: every weapon owned and
// loaded, the pistol in hand, in control at once.
class RoomStart : public engine::Component {
public:
    int health = 100;
    int armor = 100;

    static void Reflect(engine::Fields<RoomStart>& f) { f("health", &RoomStart::health)("armor", &RoomStart::armor); }

protected:
    void Start() override;
};

// The room's content types, under the game's names for the two above.
void RegisterRoomTypes();
