#pragma once
// Keeps a fight going: 10 to 14 seconds after it starts, and then every 23
// to 32 seconds, it adds a random monster from MonsterVariation next to
// itself, unless the level holds more than 6 monsters or the player is not
// in play. A spawned monster shows 3 seconds after it was made (a chicken at
// once) and fights from then on. Placed in a level; not a unit itself.

#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/type_registry.h"

#include <vector>

class MonsterSpawnerFinal : public engine::Component {
public:
    std::vector<engine::Ref<engine::Prefab>> MonsterVariation;  // unit templates of any monster kind

    static void Reflect(engine::Fields<MonsterSpawnerFinal>& f) {
        f("MonsterVariation", &MonsterSpawnerFinal::MonsterVariation);
    }

    static constexpr int kMostMonsters = 6;

    // Whether a spawn may start now.
    static bool MaySpawn();

protected:
    void Start() override;

private:
    engine::Routine Spawning();
    engine::Routine SpawnOne();
};
