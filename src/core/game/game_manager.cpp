/*
 * Owns one player from CreatePlayer to RemovePlayer and drives its weapons in between. The
 * component enters DI when enabled and leaves it when destroyed, after removing the player.
 */
#include "core/game/game_manager.h"

#include "core/di.h"
#include "persistence/player_data.h"
#include "player/player.h"
#include "weapons/weapon_manager.h"

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::OnEnable() { DI::Add(this); }

void GameManager::OnDestroy() {
    RemovePlayer();
    DI::Remove(this);
}

void GameManager::Update() {
    if (mainPlayer && mainPlayer->weaponManager) mainPlayer->weaponManager->DoUpdate();
}

void GameManager::CreatePlayer() {
    if (mainPlayer) return;
    PlayerData data;
    data.health = 100;
    data.armor = 100;
    data.gameplayTime = 0;
    data.position = {0, 15, 0};
    data.rotation = engine::Quat::Euler(0, 0, 1);
    data.difficulty = 0;
    data.selectedWeapon = 0;
    // One loop gives the six weapons equal stats; a weapon left out would keep PlayerData's
    // defaults.
    for (WeaponStat* s : {&data.pistolStat, &data.shotgunStat, &data.machinegunStat, &data.riffleStat,
                          &data.plasmaStat, &data.polterStat}) {
        s->have = true;
        s->currentAmmo = 10;
        s->maxAmmo = 100;
    }
    mainPlayer = std::make_unique<Player>();
    mainPlayer->CreatePlayer(data);
}

void GameManager::RemovePlayer() {
    if (!mainPlayer) return;
    // DestroyPlayer needs the object still alive; reset then leaves mainPlayer null, so
    // CreatePlayer can make a new one.
    mainPlayer->DestroyPlayer();
    mainPlayer.reset();
}
