#include "core/game/player_start_point.h"

#include "core/game/game.h"
#include "core/game/states/player_lifecycle.h"
#include "persistence/settings.h"
#include "persistence/player_data.h"

void PlayerStartPoint::Start() {
    if (!Settings::IsInit()) Settings::Init();
    Game& game = *Game::Instance();
    if (game.mainPlayer) return;
    PlayerData data;
    data.health = health;
    data.armor = armor;
    data.position = transform().position();
    data.rotation = transform().rotation();
    // A test start owns every weapon, loaded, with the pistol in hand.
    data.selectedWeapon = 1;
    WeaponStat* stats[] = {&data.pistolStat, &data.shotgunStat, &data.machinegunStat,
                           &data.riffleStat, &data.plasmaStat, &data.polterStat};
    for (WeaponStat* s : stats) {
        s->have = true;
        s->currentAmmo = s == &data.polterStat ? 10 : 60;
    }
    PlayerLifecycle::Create(data);
    PlayerLifecycle::Release();
}
