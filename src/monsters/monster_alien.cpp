/*
 * Adds warping to a thrower. The first EnableMonster() starts WarpTick(), a loop that runs beside
 * Think() and counts seconds of active, unpaused life, calling Warp() at fixed counts. Think()
 * meanwhile follows the player and starts throws.
 */
#include "monsters/monster_alien.h"

#include "monsters/difficulty.h"
#include "monsters/player_target.h"
#include "platform/math/random.h"
#include "platform/nav/nav_mesh.h"

namespace {
constexpr int kWarpReach = 7;         // the point is the player's plus [-7, 6] on x and z
constexpr float kMeshSearch = 4;      // how far from that point the mesh may lie
constexpr float kVanishSeconds = 0.5f;
constexpr float kSoundLifeTime = 3;
}  // namespace

int MonsterAlien::warpEnableOnTick() { return monsters::ByDifficulty(3, 3, 2); }

void MonsterAlien::OnMonsterEnabled() {
    // EnableMonster() runs again after each pause; without this flag every resume would add
    // another warp loop.
    if (wasStartWarp) return;
    wasStartWarp = true;
    StartRoutine(WarpTick());
}

void MonsterAlien::OnDisable() {
    MonsterThrower::OnDisable();
    if (NavMesh) NavMesh->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::None);
}

void MonsterAlien::Think() {
    EnableStepsSoundObject(true);
    switch (aiState) {
        case AiState::Follow: FollowStep(); break;
        case AiState::StartAttack:
            FacePlayer();
            StartRoutine(ThrowAttack());
            // Leaving StartAttack at once keeps the next tick from starting a second throw.
            aiState = AiState::Attack;
            break;
        default: FacePlayer(); break;
    }
}

engine::Routine MonsterAlien::WarpTick() {
    for (;;) {
        // Seconds paused or before the appearance do not count.
        if (!isPause && isActive) {
            // With 3, warps fall on counts 0, 3, 6; with 2, on 0, 2, 4. Awaiting the warp holds
            // the count still until it ends.
            if (warpTick % warpEnableOnTick() == 0) co_await StartRoutine(Warp());
            ++warpTick;
        }
        co_await engine::WaitForSeconds(1);
    }
}

engine::Routine MonsterAlien::Warp() {
    const std::optional<engine::Vec3> player = monsters::PlayerPosition();
    if (!player) co_return;
    const auto reach = [] { return static_cast<float>(engine::Random::Range(-kWarpReach, kWarpReach)); };
    const engine::Vec3 target = *player + engine::Vec3{reach(), 0, reach()};
    engine::NavMeshHit hit;
    // Checked before the effect shows, so a point with no mesh nearby skips this warp unseen.
    if (!engine::NavMesh::SamplePosition(target, hit, kMeshSearch, engine::NavMesh::kAllAreas)) co_return;
    if (ShowEffect) ShowEffect->SetActive(true);
    co_await engine::WaitForSeconds(kVanishSeconds);
    if (ShowEffect) ShowEffect->SetActive(false);
    // The spot was chosen before the wait, so the player may have moved on since.
    if (NavMesh) NavMesh->Warp(hit.position);
    PlayAtMonster("AlienShow", kSoundLifeTime);
    StartRoutine(ShowEffectCor());
}
