/*
 * Builds a PlayerData from a transform and two numbers, with all six weapon stats filled in.
 */
#include "player/start_record.h"

#include "platform/scene/transform.h"

PlayerData StartRecord(const engine::Transform& at, int health, int armor) {
    PlayerData data;
    data.health = health;
    data.armor = armor;
    data.position = at.position();
    data.rotation = at.rotation();
    data.selectedWeapon = 1;
    for (WeaponStat* s : {&data.pistolStat, &data.shotgunStat, &data.machinegunStat, &data.riffleStat,
                          &data.plasmaStat, &data.polterStat}) {
        s->have = true;
        // The loop runs over addresses, so this comparison picks out polterStat itself, whatever
        // its contents.
        s->currentAmmo = s == &data.polterStat ? 10 : 60;
    }
    return data;
}
