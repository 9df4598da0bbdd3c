/*
 * Builds the six weapons from a table of constants and gives each its way of firing. The
 * RosterWeapon constructor does the shared setup: it copies the spec, finds the model under the
 * player's body and calls Init. OnEnterShow, OnIdle and OnExit are the steps the weapon manager
 * chains for a change, so each has to pass on its completion callback. Four weapons hand a sound
 * callback to a shot mechanism of the base class, while Shotgun and Poltergun cast their own rays
 * and call Recoil themselves.
 */
#include "weapons/weapons_collection.h"

#include "persistence/mono_unit.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "presentation/audio_manager.h"
#include "weapons/player_link.h"
#include "pools/pool_manager.h"
#include "weapons/teleport_bullet.h"

using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;
using ShootType = Weapon::ShootType;

namespace WeaponsCollection {

namespace {

constexpr const char* kImpact = "Prefabs/Effects/Weapon/ImpactMobile";
constexpr float kSoundLifeTime = 2;

// clang-format off
constexpr WeaponSpec kPistol{1, "Pistol", ShootType::Raycast, 13, 0.25f, {0, 0, 0.5f}, {15, 0, 0},
    "Main Camera/Weapons/_Pistol", "", kImpact, "PistolShoot"};
// The damage is per pellet: Shoot passes 5 to HitTarget for each of six pellets, so a full hit
// deals 30.
constexpr WeaponSpec kShotgun{2, "Shotgun", ShootType::Custom, 5, 0.45f, {0, 0, 1}, {20, 0, 0},
    "Main Camera/Weapons/_Shotgun", "", kImpact, "ShotgunShoot"};
// The time after the damage is the shot interval, so 8 every 0.1 s is at most 80 damage a second,
// close to the 65 / 0.8 = 81 of kRiffle. Changing either number shifts that balance.
constexpr WeaponSpec kMachinegun{3, "Machinegun", ShootType::Raycast, 8, 0.1f, {0, 0, 0.6f}, {1, 0, 0},
    "Main Camera/Weapons/_MachineGun", "", kImpact, "MachinegunShoot"};
constexpr WeaponSpec kRiffle{4, "Riffle", ShootType::Raycast, 65, 0.8f, {0, 0, 1.3f}, {6, 0, 0},
    "Main Camera/Weapons/_Riffle", "", kImpact, "RiffleShoot"};
constexpr WeaponSpec kPlasmagun{5, "Plasmagun", ShootType::Spawn, 17, 0.15f, {0, 0, 0.8f}, {1, 0, 0},
    "Main Camera/Weapons/_Plasmagun", "Prefabs/Bullets/PlasmaBullet", "", "PlasmaShoot"};
// Poltergun::Shoot doesn't read the damage; its projectile is given only a target point.
constexpr WeaponSpec kPoltergun{6, "Poltergun", ShootType::Custom, 0, 0.4f, {0, 0, 0.8f}, {1, 0, 0},
    "Main Camera/Weapons/_Poltergun", "Prefabs/Bullets/PolterBullet", "", "TeleportShoot"};
// clang-format on

engine::GameObject* Child(engine::Transform& parent, const char* name) {
    engine::Transform* t = parent.Find(name);
    return t ? &t->gameObject() : nullptr;
}

Vec3 BodyPosition() {
    engine::Transform* body = PlayerBody();
    return body ? body->position() : Vec3{};
}

}  // namespace

RosterWeapon::RosterWeapon(Weapons::WeaponManager& manager, const WeaponSpec& spec)
    : Weapon(manager), shotSound(spec.shotSound) {
    WeaponNumber = spec.number;
    name = spec.name;
    type = spec.type;
    Damage = spec.damage;
    recoilDuration = spec.recoilDuration;
    backRecoil = spec.backRecoil;
    rotRecoil = spec.rotRecoil;
    bulletSpawnPrefabPath = spec.projectile;

    engine::Transform* body = PlayerBody();
    engine::Transform* model = body ? body->Find(spec.modelPath) : nullptr;
    if (model) {
        assignedModel = &model->gameObject();
        muzzleFlash = Child(*model, "MuzzleFlash");
        if (!bulletSpawnPrefabPath.empty()) bulletSpawnPoint = Child(*model, "SpawnPoint");
        // The rest pose is read before anything moves the model, because OnEnterShow brings it
        // back to this position on each draw.
        normalPosition = model->localPosition();
        normalRotation = model->localRotation();
        // Both stay hidden until the weapon is drawn and fired.
        assignedModel->SetActive(false);
        if (muzzleFlash) muzzleFlash->SetActive(false);
    } else {
        engine::log::Error("[WEAPONS] > {} has no model at '{}'", name, spec.modelPath);
    }
    impactPath = spec.impact;
    // Comes after both template paths are set, since Init loads from them.
    Init();
    engine::log::Info("[WEAPONS] > {} Created", name);
}

void RosterWeapon::OnEnterShow(engine::Action onComplete) {
    showTween.Kill();
    // Without a model the draw completes at once, so the manager's change still finishes and
    // isAnim is cleared.
    if (!assignedModel) {
        if (onComplete) onComplete();
        return;
    }
    engine::Transform& model = assignedModel->transform();
    // Lowered by one unit while still hidden, so the model doesn't flash at its rest place before
    // rising. The tween's target is the fixed normalPosition, so repeated draws don't drift.
    model.Translate(Vec3::Down());
    assignedModel->SetActive(true);
    showTween = engine::Tweens::LocalMove(model, normalPosition, enterAnimDuration);
    showTween.OnComplete(std::move(onComplete));
}

void RosterWeapon::OnIdle(engine::Action onComplete) {
    // There is no idle animation, so the chain moves on at once.
    if (onComplete) onComplete();
}

void RosterWeapon::OnExit(engine::Action onComplete) {
    if (assignedModel) assignedModel->SetActive(false);
    // Hiding takes no time, so the next weapon starts to rise within the same call.
    if (onComplete) onComplete();
}

void RosterWeapon::PlayShotSound() const {
    AudioManager::Instance()->PlaySound(shotSound, BodyPosition(), kSoundLifeTime, false);
}

Pistol::Pistol(Weapons::WeaponManager& manager) : RosterWeapon(manager, kPistol) {}
void Pistol::Shoot() {
    // Viewport coordinates run from 0 to 1, so 0.5, 0.5 is the centre of the screen.
    ShootByRaycast(0.5f, 0.5f, [this] { PlayShotSound(); });
}

Machinegun::Machinegun(Weapons::WeaponManager& manager) : RosterWeapon(manager, kMachinegun) {}
void Machinegun::Shoot() {
    ShootByRaycast(0.5f, 0.5f, [this] { PlayShotSound(); });
}

Riffle::Riffle(Weapons::WeaponManager& manager) : RosterWeapon(manager, kRiffle) {}
void Riffle::Shoot() {
    ShootByRaycast(0.5f, 0.5f, [this] { PlayShotSound(); });
}

Plasmagun::Plasmagun(Weapons::WeaponManager& manager) : RosterWeapon(manager, kPlasmagun) {}
void Plasmagun::Shoot() {
    ShootBySpawn([this] { PlayShotSound(); });
}

Shotgun::Shotgun(Weapons::WeaponManager& manager) : RosterWeapon(manager, kShotgun) {}

void Shotgun::Shoot() {
    PlayShotSound();
    StartMuzzleFlash();
    // Called before the camera check, so the round is spent even when there is no camera to aim
    // from.
    Recoil();  // one round for all six pellets
    const engine::Camera* camera = AimingCamera();
    if (!camera) return;
    const Vec3 shooter = camera->transform().position();
    MonoUnit* lastPelletUnit = nullptr;
    for (int i = 0; i < kPellets; ++i) {
        // Each axis is drawn separately from 0.485 to 0.515, so the pellets scatter over a square
        // reaching 1.5% of the screen's width and height either side of the centre.
        const float x = engine::Random::Range(startRandom, endRandom);
        const float y = engine::Random::Range(startRandom, endRandom);
        const engine::Ray ray = camera->ViewportPointToRay({x, y, 0});
        RaycastHit hit;
        const bool hitSomething = Physics::Raycast(ray.origin, ray.direction, hit, 1000, HitscanMask());
        // Overwritten for every pellet, a miss included, so after the loop it speaks for the sixth
        // pellet alone.
        lastPelletUnit = hitSomething ? HitTarget(hit, Damage, shooter) : nullptr;
    }
    // One hit sound a shot: the last pellet's target's, if it hit a unit.
    if (lastPelletUnit) lastPelletUnit->PlayDamageSound();
}

Poltergun::Poltergun(Weapons::WeaponManager& manager) : RosterWeapon(manager, kPoltergun) {
    CantShowEmptyBullets = true;  // one round is all it ever holds
}

void Poltergun::Shoot() {
    const engine::Camera* camera = AimingCamera();
    if (!camera) return;
    const engine::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    RaycastHit hit;
    constexpr uint32_t kAllButTransparentFX = ~(1u << 1);
    // With nothing under the crosshair there is no destination, so it returns before the sound,
    // the flash and the recoil, and the round is kept. The mask clears only bit 1, so this ray
    // also meets layers that HitscanMask leaves out.
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::kInfinity, kAllButTransparentFX)) return;
    PlayShotSound();
    engine::GameObject* bullet = PoolManager::Instance()->PoolDefault->Spawn(
        bulletSpawnResource.Resource(), bulletSpawnPoint->transform().position(), engine::Quat::Identity());
    if (bullet) {
        // The aim point comes from the camera's ray, but the bullet starts at the muzzle. It is
        // therefore given the point itself and turned toward it, replacing the identity rotation
        // it was spawned with.
        if (auto* teleport = bullet->GetComponent<TeleportBullet>()) teleport->rayPoint = hit.point;
        bullet->transform().LookAt(hit.point);
    }
    StartMuzzleFlash();
    Recoil();
}

}  // namespace WeaponsCollection
