/*
 * Gives a scene its own player at this object's transform, unless Game already has one, and
 * releases it at once.
 */
#include "core/game/player_start_point.h"

#include "core/game/game.h"
#include "core/game/states/player_lifecycle.h"
#include "persistence/settings.h"
#include "player/start_record.h"

void PlayerStartPoint::Start() {
    if (!Settings::IsInit()) Settings::Init();
    Game& game = *Game::Instance();
    if (game.mainPlayer) return;
    PlayerLifecycle::Create(StartRecord(transform(), health, armor));
    PlayerLifecycle::Release();
}
