#pragma once
// The base of the player's six weapons: a plain object that drives a model
// already placed under the player's camera, owned by the weapon manager. It
// holds the weapon's ammunition record and the tuning of its shot, and gives
// the three mechanisms a weapon is built from: a hitscan ray through a
// viewport point, a projectile spawned at the muzzle toward what the
// crosshair covers, and the recoil that spends a round and paces the rate of
// fire (a new shot waits until the model is back at rest).

#include "core/resource_container.h"
#include "persistence/player_data.h"
#include "platform/math/quat.h"
#include "platform/scene/event.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

#include <cstdint>
#include <string>

namespace engine {
class Camera;
struct RaycastHit;
}  // namespace engine
namespace Weapons {
class WeaponManager;
}
class MonoUnit;

class Weapon : public engine::Object, public WeaponStat {
public:
    enum class ShootType { Raycast = 0, Spawn = 1, Custom = 2 };

    explicit Weapon(Weapons::WeaponManager& manager) : manager_(manager) {}
    ~Weapon() override;

    ResourceObject<engine::Prefab> impactPrefab{""};
    int WeaponNumber = 0;
    bool CantShowEmptyBullets = false;
    bool isShooting = false;
    ShootType type = ShootType::Raycast;  // descriptive: nothing branches on it
    int Damage = 0;
    engine::Ref<engine::GameObject> assignedModel;
    std::string bulletSpawnPrefabPath;
    engine::Ref<engine::GameObject> bulletSpawnPoint;
    ResourceObject<engine::Prefab> bulletSpawnResource{""};
    engine::Ref<engine::GameObject> muzzleFlash;
    float muzzleFlashLifeTime = 0.04f;
    std::string impactPath;
    engine::Vec3 normalPosition;
    engine::Quat normalRotation;
    float enterAnimDuration = 0.1f;
    engine::Tween showTween, exitTween, recoilBackTween, recoilRotTween;
    engine::Vec3 backRecoil;
    engine::Vec3 rotRecoil;  // Euler degrees
    float recoilDuration = 0;  // the shot interval

    // Loads the impact and projectile templates and warms them in the default pool.
    void Init();
    void SetStat(const WeaponStat& stat);
    WeaponStat GetStat() const;
    // Stops the running animations where they are, without completing them.
    void KillTweens();

    virtual void OnEnterShow(engine::Action onComplete);
    virtual void OnIdle(engine::Action onComplete);
    virtual void OnExit(engine::Action onComplete);
    virtual void Shoot() {}
    virtual void Recoil();

    // A hitscan shot through a viewport point; costs its round even when it hits nothing.
    void ShootByRaycast(float posX, float posY, const engine::Action& onShoot);
    // A projectile toward what the crosshair covers; with nothing there it does not fire.
    void ShootBySpawn(const engine::Action& onShoot);

    // What hitscan rays see: everything but effects, enemy projectiles and pickups.
    static uint32_t HitscanMask();
    // What the projectiles aim at: everything but effects, player projectiles and pickups.
    static uint32_t ProjectileAimMask();

protected:
    // The main camera, or null (logged): every shot aims from it.
    static const engine::Camera* AimingCamera();
    // Shows the flash for a moment, turned about its axis at random.
    void StartMuzzleFlash();
    // Marks, hurts, pushes (away from `shooter`) and splashes what one hitscan
    // ray hit; returns the level unit it hit, or null.
    static MonoUnit* HitTarget(const engine::RaycastHit& hit, int damage, engine::Vec3 shooter);
    Weapons::WeaponManager& manager() const { return manager_; }

private:
    Weapons::WeaponManager& manager_;
};
