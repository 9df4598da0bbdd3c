/*
 * Adds monsters to a running fight from one endless routine. Spawning waits, asks MaySpawn, and
 * then waits for SpawnOne to finish before its next pause, so two spawns of one spawner never
 * overlap. SpawnOne makes the unit first and wakes it later, checking in between that it still
 * exists.
 */
#include "monsters/monster_spawner_final.h"

#include "core/current_player.h"
#include "core/levels/level_manager.h"
#include "persistence/mono_unit.h"
#include "persistence/unit_editor.h"
#include "platform/log/log.h"
#include "platform/math/random.h"

namespace {
const engine::Vec3 kBeside{1, 1, 0};
constexpr float kShowAfter = 3;

// A whole number of seconds from `min` to `max`, both included.
float Seconds(int min, int max) { return static_cast<float>(engine::Random::Range(min, max + 1)); }
}  // namespace

bool MonsterSpawnerFinal::MaySpawn() {
    CurrentPlayer* player = CurrentPlayer::Get();
    // At exactly 6 monsters a spawn is still allowed, which brings the level to 7.
    return player && player->Enable() && Level::GetCurrentMonstersCount() <= kMostMonsters;
}

void MonsterSpawnerFinal::Start() {
    if (MonsterVariation.empty()) engine::log::Error("> {}: no monsters to spawn", gameObject().name());
    StartRoutine(Spawning());
}

engine::Routine MonsterSpawnerFinal::Spawning() {
    co_await engine::WaitForSeconds(Seconds(10, 14));
    for (;;) {
        // The empty test keeps SpawnOne from indexing an empty list. A full spawn adds its 3
        // seconds to the pause, giving 23 to 32; a skipped one adds nothing.
        if (MaySpawn() && !MonsterVariation.empty()) co_await StartRoutine(SpawnOne());
        co_await engine::WaitForSeconds(Seconds(20, 29));
    }
}

engine::Routine MonsterSpawnerFinal::SpawnOne() {
    UnitEditor* units = UnitEditor::Instance().get();
    if (!units) co_return;
    const engine::Ref<engine::Prefab>& pick = MonsterVariation[engine::Random::Range(0, int(MonsterVariation.size()))];
    const UnitEditor::BaseUnit unit{pick ? pick->path() : std::string("(none)"), pick};
    engine::Ref<MonoUnit> spawned(
        units->SpawnUnitWithoutPool(unit, transform().position() + kBeside, transform().rotation()));
    if (!spawned) co_return;
    spawned->GenerateId();
    co_await engine::WaitForSeconds(kShowAfter);
    if (!spawned) co_return;  // killed or cleared away meanwhile
    spawned->CreateUnit();
    if (spawned->OnEnableMonsterForSpawner) spawned->OnEnableMonsterForSpawner();
}
