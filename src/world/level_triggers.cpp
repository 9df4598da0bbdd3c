/*
 * Turns the player's entry into a volume into a death, a win or the end of the game. PlayerTrigger
 * filters the colliders and hands the current player to the derived class's OnPlayerEnter.
 * EndGameOnDestroy needs no volume and reacts to being disabled.
 */
#include "world/level_triggers.h"

#include "core/game_state.h"
#include "persistence/settings.h"
#include "platform/physics/collider.h"
#include "player/player.h"

namespace {

constexpr int kLethal = 10000;

}  // namespace

void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (Player* player = Player::Current()) OnPlayerEnter(*player);
}

void Death_Trigger::OnPlayerEnter(Player& player) {
    // Must come before the health loss, so that an invulnerable player dies too.
    player.Immortal = false;
    player.SetHealth(player.health() - kLethal);
    player.ShowDamageFrom(gameObject());
}

void NextLevel_Trigger::OnPlayerEnter(Player& player) {
    Settings::Setting_LastSave.SetValue("none");
    player.SetRedKey(false);
    player.SetBlueKey(false);
    player.SetYellowKey(false);
    GameStatesManager::EnableState(GameStateId::Win);
}

void EndGame_Trigger::OnPlayerEnter(Player&) { GameStatesManager::EnableState(GameStateId::End); }

void EndGameOnDestroy::OnDisable() {
    if (Player* player = Player::Current()) player->WaitToEnd();
}
