#pragma once
// The common skeleton of every monster kind. A monster is a level unit that
// waits ("Default") until its appear action runs, then fights ("Active"):
// it follows the player on the navigation mesh, attacks in its kind's way,
// stands still and cannot be hurt while the player is out of control,
// flashes when hit and dies with its effect. A kind derives from Monster and
// overrides only what differs: its behaviour each tick (Think), its appear
// sound, and where it must, the appear, death and enable steps.
//
// Monsters use the services, the pools, persistence, presentation and the
// weapons' projectiles; the player only through CurrentPlayer.

#include "core/player_extension.h"
#include "persistence/mono_unit.h"
#include "platform/animation/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/resources.h"

#include <string>

class Monster : public MonoUnit, public engine::AnimationEventReceiver {
public:
    // The walkers, the hatcher and the candle use the first three; the chicken all of them.
    enum class AiState { Follow = 0, StartAttack = 1, Attack = 2, DashAttack = 3, ProjectileAttack = 4 };
    // The animator's bools "IDLE", "ATTACK", "RUN" and (the chicken's) "ATTACK_ALT": one is on at a time.
    enum class Pose { Idle, Attack, Run, AttackAlt };

    engine::Ref<engine::GameObject> MonsterPrefab;  // the visible body, shown when the monster becomes "Active"
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Prefab> SpawnedAfretDeath;  // left where the monster dies
    engine::Ref<engine::NavMeshAgent> NavMesh;      // found on the monster's own object when enabled
    int AttackDamage = 5;
    float minDistanceToAttack = 1;
    float attackDelay = 1;  // seconds of rest after an attack
    bool isActive = false;  // appeared: until then the monster does nothing
    bool isPause = false;   // the player is out of control
    AiState aiState = AiState::Follow;
    int EasyHealthCorrector = 0;
    int HardHealthCorrector = 0;
    int EasyDamageCorrector = 0;
    int HardDamageCorrector = 0;
    engine::Ref<engine::GameObject> StepsSoundObject;  // optional looping step sound
    engine::Ref<engine::GameObject> ShowEffect;        // shown while the monster appears
    bool wasDestroy = false;                           // the death sound has played
    int frameSkip = 10;                                // ticks between destination refreshes
    int frameSkipCount = 0;

    // "Default" waits, "Appear" and "Active" bring the monster to life;
    // anything else is only stored.
    void SetState(const std::string& state) override;
    // Resume and pause, with the player's control.
    void EnableMonster();
    void DisableMonster();
    void EnableStepsSoundObject(bool active);
    engine::Routine ShowEffectCor();
    // Sets the pose's bool and clears the others; nothing while the animator is not running.
    void SetPose(Pose pose);

    // A clip event "Sound:Name" plays the sound Name where the monster stands.
    void OnAnimationEvent(const std::string& function) override;

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        MonoUnit::Reflect(f);
        f("MonsterPrefab", &Monster::MonsterPrefab)("animator", &Monster::animator);
        f("SpawnedAfretDeath", &Monster::SpawnedAfretDeath)("AttackDamage", &Monster::AttackDamage);
        f("minDistanceToAttack", &Monster::minDistanceToAttack)("attackDelay", &Monster::attackDelay);
        f("EasyHealthCorrector", &Monster::EasyHealthCorrector)("HardHealthCorrector", &Monster::HardHealthCorrector);
        f("EasyDamageCorrector", &Monster::EasyDamageCorrector)("HardDamageCorrector", &Monster::HardDamageCorrector);
        f("StepsSoundObject", &Monster::StepsSoundObject)("ShowEffect", &Monster::ShowEffect);
        f("frameSkip", &Monster::frameSkip);
    }

protected:
    struct SoundCue {
        std::string name;
        float lifetime = 3;
    };

    // --- what a kind overrides ---------------------------------------------
    // One tick of an appeared monster while the player is in control.
    virtual void Think() = 0;
    // One tick of a paused or not yet appeared monster: the steps fall silent.
    virtual void Rest() { EnableStepsSoundObject(false); }
    virtual SoundCue AppearSound() const = 0;
    // The appear action: effect, facing, agent and collider on, "Active",
    // sound, difficulty correction. It runs once per appearance however
    // often the unit is created, so the correction is never applied twice.
    virtual void Appear();
    // The death action: sound and death effect, once.
    virtual void Die();
    // After the death effect was left behind (the chicken leaves a small one too).
    virtual void AfterDeathEffect() {}
    // The damage action, after the health was lowered: the hurt flash.
    virtual void Hurt();
    // What EnableMonster adds for the kind.
    virtual void OnMonsterEnabled() {}
    // The alien keeps its collider on while it waits to appear.
    virtual bool ColliderWaitsForAppearance() const { return true; }
    // The chicken binds its actions whenever it is enabled, the others once before their first tick.
    virtual bool BindsActionsOnEnable() const { return false; }
    virtual bool HasAltAttackPose() const { return false; }

    // --- what the kinds share ----------------------------------------------
    // A ray of `range` toward the player, past layer 1, whose first hit is the player.
    bool CanSeePlayer(float range) const;
    // Infinite while there is no player.
    float DistanceToPlayer() const;
    // A step of the turn toward the player, about the vertical axis only.
    void FacePlayer();
    void FacePlayerAtOnce();
    // The walkers' follow step: stop and attack when the player is seen and
    // strictly closer than minDistanceToAttack, walk otherwise.
    void FollowStep();
    // Walks on: pose RUN, the agent resumed, and every frameSkip + 1 ticks
    // the player's position (plus up to `scatter` on x and z) as the destination.
    void Run(float scatter = 0);
    void StopAgent();
    void ResumeAgent();
    // The agent and the body collider, as the appearance switches them on.
    void EnableAgentAndCollider();
    void ApplyDifficultyCorrection();
    void PlayAtMonster(const std::string& sound, float lifetime) const;
    // Runs `damage` into the player, the arrow pointing here.
    void HurtPlayer(int damage);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void AppearAction();
    void BindActions();
    void UnbindActions();
    void FollowPlayer(bool follow);
    engine::Collider* BodyCollider() const;

    bool appeared_ = false;  // the appear action ran since the monster was placed
    engine::Ref<PlayerExtension> followed_;  // where EnableMonster and DisableMonster are subscribed
};
