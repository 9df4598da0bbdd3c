/*
 * Looks the player up afresh on each call and keeps no pointer between calls, so a missing player
 * gives null, no position or no damage.
 */
#include "monsters/player_target.h"

#include "core/current_player.h"

namespace monsters {

engine::GameObject* PlayerBody() {
    CurrentPlayer* player = CurrentPlayer::Get();
    return player ? player->playerPrefab.get() : nullptr;
}

std::optional<engine::Vec3> PlayerPosition() {
    engine::GameObject* body = PlayerBody();
    if (!body) return std::nullopt;
    return body->transform().position();
}

void HurtPlayer(int damage, engine::GameObject* attacker) {
    CurrentPlayer* player = CurrentPlayer::Get();
    if (!player) return;
    player->SetHealth(player->health() - damage);
    // Shown even when the setter spared the health.
    if (attacker) player->ShowDamageFrom(*attacker);
}

}  // namespace monsters
