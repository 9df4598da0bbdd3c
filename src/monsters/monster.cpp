/*
 * Drives a monster from waiting through fighting to death. OnEnable() keeps the agent off, and the
 * body collider too where the kind wants it; the create action then reaches Appear(), whose
 * SetState("Active") sets isActive, and from then on Update() calls the kind's Think(). The
 * player's enable and disable events switch isPause, which sends Update() to Rest() instead.
 * Damage and destruction arrive through the bound actions, while the sight, turning and walking
 * helpers further down serve the kinds.
 */
#include "monsters/monster.h"

#include "monsters/player_target.h"
#include "monsters/difficulty.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "pools/pool_manager.h"
#include "presentation/audio_manager.h"

#include <string_view>

using engine::Quat;
using engine::Vec3;

namespace {

// Only bit 1 is cleared, so the sight ray passes through layer 1 and can hit the other layers.
constexpr uint32_t kAllButTransparentFX = ~(1u << 1);
constexpr float kTurnRate = 15;
constexpr float kShowEffectSeconds = 3;
constexpr float kDeathEffectSeconds = 10;
constexpr std::string_view kSoundEvent = "Sound:";

// The horizontal look rotation from `from` toward `to`; none when they stand on one vertical.
std::optional<Quat> FlatLook(Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    d.y = 0;
    // This is a squared length: points less than 0.0001 apart on the ground plane give no usable
    // direction.
    if (d.SqrLength() < 1e-8f) return std::nullopt;
    return Quat::LookRotation(d);
}

}  // namespace

// --- life ---------------------------------------------------------------------

void Monster::OnEnable() {
    NavMesh = GetComponent<engine::NavMeshAgent>();
    FollowPlayer(true);
    // A monster that is already fighting (enabled again by its level) keeps its agent and body.
    if (!isActive) {
        if (NavMesh) {
            NavMesh->SetEnabled(false);
            NavMesh->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::None);
        }
        if (engine::Collider* body = BodyCollider(); body && ColliderWaitsForAppearance()) body->SetEnabled(false);
    }
    if (BindsActionsOnEnable()) BindActions();
}

void Monster::OnDisable() {
    FollowPlayer(false);
    if (BindsActionsOnEnable()) UnbindActions();
}

void Monster::Start() {
    if (!BindsActionsOnEnable()) BindActions();
}

void Monster::Update() {
    // This holds back Think() only. A routine already started runs on, so it has to test isPause
    // itself, as the alien's WarpTick() does.
    if (isPause || !isActive) {
        Rest();
        return;
    }
    Think();
}

// Hurt() and Die() are virtual, so a kind's override runs without binding anything itself.
// AppearAction() is not: it guards the virtual Appear().
void Monster::BindActions() {
    OnCreateAction = [this] { AppearAction(); };
    OnDestroyAction = [this] { Die(); };
    OnEnableMonsterForSpawner = [this] { EnableMonster(); };
    OnDamage = [this] { Hurt(); };
}

void Monster::UnbindActions() {
    OnCreateAction = nullptr;
    OnDestroyAction = nullptr;
    OnDamage = nullptr;
}

// Dropping the old subscription first keeps a repeated enable from subscribing twice. The instance
// is remembered so that removal goes to the object that was subscribed to, even if Instance() has
// changed since.
void Monster::FollowPlayer(bool follow) {
    if (followed_) {
        followed_->OnPlayerEnable.Remove(this, &Monster::EnableMonster);
        followed_->OnPlayerDisable.Remove(this, &Monster::DisableMonster);
    }
    followed_ = follow ? PlayerExtension::Instance() : nullptr;
    if (followed_) {
        followed_->OnPlayerEnable.Add(this, &Monster::EnableMonster);
        followed_->OnPlayerDisable.Add(this, &Monster::DisableMonster);
    }
}

void Monster::SetState(const std::string& state) {
    State = state;
    if (state == "Default") {
        // Placed anew (a pooled body reused, a save restored): it waits to appear again.
        appeared_ = false;
        isActive = false;
    } else if (state == "Appear") {
        // The nested call overwrites State, so "Appear" ends up stored as "Active". This path
        // skips the effect, the sound and the difficulty correction of Appear().
        SetState("Active");
    } else if (state == "Active") {
        appeared_ = true;  // restored fighting: its health already holds the correction
        EnableAgentAndCollider();
        SetPose(Pose::Run);
        if (MonsterPrefab) MonsterPrefab->SetActive(true);
        isActive = true;
    }
}

void Monster::EnableMonster() {
    canGetDamage = true;
    if (animator) animator->SetEnabled(true);
    isPause = false;
    OnMonsterEnabled();
}

// The agent stopped here is not restarted by EnableMonster(); Run() resumes it on the next walking
// step.
void Monster::DisableMonster() {
    canGetDamage = false;
    if (animator) animator->SetEnabled(false);
    StopAgent();
    isPause = true;
}

void Monster::AppearAction() {
    // The flag is also set for a monster restored as "Active", so a create action arriving later
    // changes nothing. Only SetState("Default") clears it.
    if (appeared_) return;
    appeared_ = true;
    Appear();
}

void Monster::Appear() {
    StartRoutine(ShowEffectCor());
    FacePlayerAtOnce();
    EnableAgentAndCollider();
    // Undoes the None that OnEnable() set while the monster was waiting.
    if (NavMesh) NavMesh->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::HighQuality);
    SetState("Active");
    const SoundCue sound = AppearSound();
    PlayAtMonster(sound.name, sound.lifetime);
    ApplyDifficultyCorrection();
}

// The correctors are amounts, not factors, and change the live fields. With AttackDamage 5 and
// both damage correctors at 2, easy gives 3, hard gives 7 and normal leaves 5.
void Monster::ApplyDifficultyCorrection() {
    switch (monsters::Difficulty()) {
        case 0:
            Health -= EasyHealthCorrector;
            AttackDamage -= EasyDamageCorrector;
            break;
        case 2:
            Health += HardHealthCorrector;
            AttackDamage += HardDamageCorrector;
            break;
        default: break;
    }
}

void Monster::Die() {
    if (wasDestroy) return;
    PlayAtMonster("MonsterDeath", 3);
    wasDestroy = true;
    // Without a death effect AfterDeathEffect() is skipped as well; it does run when the pool
    // merely returned nothing.
    if (!SpawnedAfretDeath) return;
    Pool& pool = *PoolManager::Instance()->PoolDefault;
    if (engine::GameObject* effect = pool.Spawn(SpawnedAfretDeath, transform().position(), transform().rotation())) {
        // A pooled body left by an earlier death would lie there already fallen.
        if (auto* fall = effect->GetComponent<engine::Animator>()) fall->SetController(fall->controller);
        pool.Release(effect, kDeathEffectSeconds);
    }
    AfterDeathEffect();
}

void Monster::Hurt() {
    if (animator && animator->isActiveAndEnabled()) animator->SetTrigger("HURT");
}

// --- presentation -------------------------------------------------------------

void Monster::EnableStepsSoundObject(bool active) {
    // Called on each tick, so SetActive() is reached only when the state really changes.
    if (StepsSoundObject && StepsSoundObject->activeSelf() != active) StepsSoundObject->SetActive(active);
}

engine::Routine Monster::ShowEffectCor() {
    if (ShowEffect) ShowEffect->SetActive(true);
    co_await engine::WaitForSeconds(kShowEffectSeconds);
    // Tested again because the object may have gone during the wait.
    if (ShowEffect) ShowEffect->SetActive(false);
}

void Monster::SetPose(Pose pose) {
    if (!animator || !animator->isActiveAndEnabled()) return;
    animator->SetBool("IDLE", pose == Pose::Idle);
    animator->SetBool("ATTACK", pose == Pose::Attack);
    animator->SetBool("RUN", pose == Pose::Run);
    // Set only for kinds that have this pose, so the other animators are not asked for a parameter
    // they may lack.
    if (HasAltAttackPose()) animator->SetBool("ATTACK_ALT", pose == Pose::AttackAlt);
}

void Monster::OnAnimationEvent(const std::string& function) {
    if (function.starts_with(kSoundEvent)) {
        PlayAtMonster(function.substr(kSoundEvent.size()), 3);
        return;
    }
    engine::log::Error("> {}: no animation event '{}' (only \"Sound:<name>\")", gameObject().name(), function);
}

void Monster::PlayAtMonster(const std::string& sound, float lifetime) const {
    if (AudioManager* audio = AudioManager::Instance().get()) audio->PlaySound(sound, transform().position(), lifetime);
}

// --- the player ---------------------------------------------------------------

float Monster::DistanceToPlayer() const {
    const std::optional<Vec3> player = monsters::PlayerPosition();
    // Infinity makes a "closer than" test fail, so callers need no check of their own for a
    // missing player.
    return player ? Vec3::Distance(transform().position(), *player) : engine::Physics::kInfinity;
}

bool Monster::CanSeePlayer(float range) const {
    engine::GameObject* body = monsters::PlayerBody();
    if (!body) return false;
    const Vec3 from = transform().position();
    const Vec3 toPlayer = body->transform().position() - from;
    // At the same point a ray has no direction, so the player counts as seen.
    if (toPlayer.SqrLength() < 1e-8f) return true;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, toPlayer, hit, range, kAllButTransparentFX)) return false;
    engine::GameObject* first = hit.gameObject();
    // The player may carry colliders on child objects, so a hit on one of those counts too.
    // Anything else hit first blocks the view.
    return first && (first == body || first->transform().IsChildOf(body->transform()));
}

void Monster::FacePlayer() {
    const std::optional<Vec3> player = monsters::PlayerPosition();
    if (!player) return;
    if (const std::optional<Quat> look = FlatLook(transform().position(), *player)) {
        // The factor is a share of the angle still left: at 60 ticks a second it is 15 / 60 =
        // 0.25, so 80 degrees shrink to 60, then 45.
        transform().SetRotation(Quat::Slerp(transform().rotation(), *look, engine::Time::deltaTime() * kTurnRate));
    }
}

void Monster::FacePlayerAtOnce() {
    const std::optional<Vec3> player = monsters::PlayerPosition();
    if (!player) return;
    if (const std::optional<Quat> look = FlatLook(transform().position(), *player)) transform().SetRotation(*look);
}

void Monster::HurtPlayer(int damage) { monsters::HurtPlayer(damage, &gameObject()); }

// --- walking ------------------------------------------------------------------

void Monster::FollowStep() {
    // Idle is the pose left behind when the monster stops to attack; otherwise Run() replaces it
    // within the same tick.
    SetPose(Pose::Idle);
    // The ray can meet the near side of the player's collider while the player's position is still
    // out of reach, hence the separate distance test.
    if (CanSeePlayer(minDistanceToAttack) && DistanceToPlayer() < minDistanceToAttack) {
        StopAgent();
        aiState = AiState::StartAttack;
        return;
    }
    Run();
}

void Monster::Run(float scatter) {
    SetPose(Pose::Run);
    ResumeAgent();
    // With frameSkip 10 and a count of 0, the first destination is set on the 12th call and later
    // ones on every 11th, since the increment below turns the reset 0 into 1 at once. While the
    // player or a running agent is missing the count keeps growing, so no further wait follows
    // once both are there.
    if (frameSkipCount > frameSkip && NavMesh && NavMesh->isActiveAndEnabled()) {
        if (const std::optional<Vec3> player = monsters::PlayerPosition()) {
            const Vec3 offset = scatter > 0 ? Vec3(engine::Random::Range(-scatter, scatter), 0,
                                                   engine::Random::Range(-scatter, scatter))
                                            : Vec3();
            NavMesh->SetDestination(*player + offset);
            frameSkipCount = 0;
        }
    }
    ++frameSkipCount;
}

void Monster::StopAgent() {
    // A pause can reach a monster still waiting with its agent off, so only a running agent is
    // told to stop.
    if (NavMesh && NavMesh->isActiveAndEnabled()) NavMesh->SetIsStopped(true);
}

void Monster::ResumeAgent() {
    if (NavMesh && NavMesh->isActiveAndEnabled() && NavMesh->isStopped()) NavMesh->SetIsStopped(false);
}

void Monster::EnableAgentAndCollider() {
    if (engine::Collider* body = BodyCollider()) body->SetEnabled(true);
    if (NavMesh) NavMesh->SetEnabled(true);
}

engine::Collider* Monster::BodyCollider() const {
    for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) {
        // The first solid collider counts as the body. Triggers are passed over and keep their own
        // enabled state; callers must handle null when there is no solid one.
        if (!c->isTrigger()) return c;
    }
    return nullptr;
}
