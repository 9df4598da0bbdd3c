#pragma once
// The record of a player started outside the loading flow (a test room):
// where a start point stands, every weapon owned and loaded, the pistol in
// hand.

#include "persistence/player_data.h"

namespace engine {
class Transform;
}

PlayerData StartRecord(const engine::Transform& at, int health, int armor);
