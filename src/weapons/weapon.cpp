/*
 * Holds what the weapons share: ammo state, recoil, muzzle flash and two ways to shoot.
 * ShootByRaycast hits at once along a camera ray, while ShootBySpawn uses the ray only to find the
 * point a pooled projectile is turned toward. Both go through Recoil, which spends the round,
 * tells the manager and keeps isShooting set until the model is back in place. The shared default
 * pool supplies the projectiles, and Init warms it beforehand.
 */
#include "weapons/weapon.h"

#include "core/component_tools.h"
#include "persistence/mono_unit.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/resources.h"
#include "weapons/impact_manager.h"
#include "weapons/move_bullet.h"
#include "weapons/player_link.h"
#include "pools/pool_manager.h"
#include "weapons/weapon_manager.h"

using engine::Camera;
using engine::GameObject;
using engine::Physics;
using engine::Quat;
using engine::RaycastHit;
using engine::Ref;
using engine::Vec3;

namespace {

constexpr float kHitscanRange = 1000;
constexpr float kPushImpulse = 25;

// Warms a template in the default pool so the first shot makes nothing new.
void WarmInDefaultPool(ResourceObject<engine::Prefab>& holder, const std::string& path) {
    holder.path = path;
    if (Ref<engine::Prefab> prefab = holder.Resource()) PoolManager::Instance()->PoolDefault->Warm(prefab);
}

// The caller must pass a live flash, as it is used at once. It is tested again after the wait,
// during which it may have been destroyed.
engine::Routine MuzzleFlashRoutine(Ref<GameObject> flash, float lifeTime) {
    flash->transform().Rotate({0, 0, static_cast<float>(engine::Random::Range(0, 360))});
    flash->SetActive(true);
    co_await engine::WaitForSeconds(lifeTime);
    if (flash) flash->SetActive(false);
}

}  // namespace

Weapon::~Weapon() { KillTweens(); }

// Logs when there is no main camera and returns null, which both shooting methods take as a reason
// to stop.
const Camera* Weapon::AimingCamera() {
    const Camera* camera = Camera::main();
    if (!camera) engine::log::Error("[WEAPONS] > no main camera to aim from");
    return camera;
}

// The mask is inverted: the ray sees every layer except the ones named.
uint32_t Weapon::HitscanMask() { return ~engine::Layers::GetMask({"TransparentFX", "EnemyBullet", "Pickup"}); }

// Unlike the hitscan mask this skips "Bullets", so shots already in flight do not become the aimed
// point, and it keeps "EnemyBullet".
uint32_t Weapon::ProjectileAimMask() { return ~engine::Layers::GetMask({"TransparentFX", "Bullets", "Pickup"}); }

void Weapon::Init() {
    if (!impactPath.empty()) WarmInDefaultPool(impactPrefab, impactPath);
    if (!bulletSpawnPrefabPath.empty()) WarmInDefaultPool(bulletSpawnResource, bulletSpawnPrefabPath);
}

void Weapon::SetStat(const WeaponStat& stat) {
    have = stat.have;
    name = stat.name;
    currentAmmo = stat.currentAmmo;
    maxAmmo = stat.maxAmmo;
}

WeaponStat Weapon::GetStat() const { return WeaponStat{have, name, currentAmmo, maxAmmo}; }

void Weapon::KillTweens() {
    for (engine::Tween* t : {&showTween, &exitTween, &recoilBackTween, &recoilRotTween}) t->Kill();
}

// The base versions of these three steps have no animation, so they complete at once; a caller
// waiting for onComplete is not left hanging.
void Weapon::OnEnterShow(engine::Action onComplete) {
    if (onComplete) onComplete();
}

void Weapon::OnIdle(engine::Action onComplete) {
    if (onComplete) onComplete();
}

void Weapon::OnExit(engine::Action onComplete) {
    if (onComplete) onComplete();
}

void Weapon::StartMuzzleFlash() {
    if (muzzleFlash) ComponentTools::Instance()->StartCor(MuzzleFlashRoutine(muzzleFlash, muzzleFlashLifeTime));
}

// Does nothing while an earlier recoil still plays, so neither the kick nor the ammo count is
// applied twice.
void Weapon::Recoil() {
    if (isShooting) return;
    recoilBackTween.Kill();
    recoilRotTween.Kill();
    if (!assignedModel) {
        // Nothing to animate (reported when the weapon was made): the round is spent all the same.
        if (currentAmmo > 0) --currentAmmo;
        manager_.UpdateAmmo();
        return;
    }
    isShooting = true;
    engine::Transform& model = assignedModel->transform();
    // The kick is instant and only the return is animated: with normalPosition.z at 1 and
    // backRecoil.z at 0.1, the model jumps from 1 to 0.9 and eases back to 1.
    model.SetLocalPosition(model.localPosition() - backRecoil);
    recoilBackTween = engine::Tweens::LocalMove(model, normalPosition, recoilDuration);
    model.SetLocalEulerAngles(model.localEulerAngles() - rotRecoil);
    recoilRotTween = engine::Tweens::LocalRotate(model, normalRotation, recoilDuration);
    // Both tweens last recoilDuration, so the end of this one stands for the end of the whole
    // recoil.
    recoilRotTween.OnComplete([self = Ref<Weapon>(this)] {
        if (self) self->isShooting = false;
    });
    // The count stops at 0 and never goes negative.
    if (currentAmmo > 0) --currentAmmo;
    manager_.UpdateAmmo();
}

// Returns the unit that was hit, or null for anything else, which lets the caller decide about the
// damage sound. The push and the impact effect do not depend on there being a unit.
MonoUnit* Weapon::HitTarget(const RaycastHit& hit, int damage, Vec3 shooter) {
    engine::Collider& collider = *hit.collider;
    auto* unit = collider.GetComponent<MonoUnit>();
    if (unit) {
        ShowHitMarkers();
        unit->ApplyDamage(damage);
    }
    if (engine::Rigidbody* body = collider.attachedRigidbody()) {
        // Normalizing makes the push equally strong at any distance: an offset of (0, 0, 10) gives
        // an impulse of (0, 0, 25).
        body->AddForce((collider.transform().position() - shooter).Normalized() * kPushImpulse,
                       engine::ForceMode::Impulse);
    }
    ImpactManager::SpawnInpact(hit);
    return unit;
}

void Weapon::ShootByRaycast(float posX, float posY, const engine::Action& onShoot) {
    // The callback, flash and recoil come before the ray, so a shot that hits nothing still plays
    // them.
    if (onShoot) onShoot();
    StartMuzzleFlash();
    Recoil();
    const Camera* camera = AimingCamera();
    if (!camera) return;
    const engine::Ray ray = camera->ViewportPointToRay({posX, posY, 0});
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kHitscanRange, HitscanMask())) return;
    if (MonoUnit* unit = HitTarget(hit, Damage, camera->transform().position())) unit->PlayDamageSound();
}

// Here the ray is cast first: with nothing under the centre of the view there is no point to fly
// to, and the method returns before any callback, flash or spent round.
void Weapon::ShootBySpawn(const engine::Action& onShoot) {
    if (!manager_.isInit || isShooting) return;
    const Camera* camera = AimingCamera();
    if (!camera) return;
    const engine::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::kInfinity, ProjectileAimMask())) return;
    if (onShoot) onShoot();
    StartMuzzleFlash();
    GameObject* bullet = PoolManager::Instance()->PoolDefault->Spawn(
        bulletSpawnResource.Resource(), bulletSpawnPoint->transform().position(), Quat::Identity());
    if (bullet) {
        // MoveBullet flies along its forward axis, so this sets its course.
        bullet->transform().LookAt(hit.point);
        // Set on every shot, since a pooled projectile may still carry the damage of an earlier
        // one.
        if (auto* move = bullet->GetComponent<MoveBullet>()) move->Damage = Damage;
    }
    // Runs even when the pool returned no projectile, so the round is spent in that case too.
    Recoil();
}
