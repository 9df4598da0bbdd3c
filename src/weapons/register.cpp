/*
 * Registers the weapon component types and hands over a function that sets the projectile layer
 * rules in a world. The rules are lists of layer names, resolved to numbers when that function
 * runs.
 */
#include "weapons/register.h"

#include "core/registrar.h"
#include "platform/log/log.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/project_settings.h"
#include "weapons/effect_shrink.h"
#include "weapons/move_bullet.h"
#include "weapons/teleport_bullet.h"

#include <initializer_list>
#include <string_view>

namespace {

void PassesThrough(engine::PhysicsSystem& physics, std::string_view projectiles, std::initializer_list<std::string_view> layers) {
    const int self = engine::Layers::NameToLayer(projectiles);
    for (std::string_view name : layers) {
        const int other = engine::Layers::NameToLayer(name);
        // A negative number means the name was not found; that pair is logged and skipped, and the
        // remaining ones are still set.
        if (self < 0 || other < 0) {
            engine::log::Error("[WEAPONS] > no layer '{}' or '{}' for the projectiles", projectiles, name);
            continue;
        }
        physics.IgnoreLayerCollision(self, other, true);
    }
}

void InstallLayerRules(engine::World& world) {
    auto* physics = world.GetSystem<engine::PhysicsSystem>();
    if (!physics) {
        engine::log::Error("[WEAPONS] > no physics to set the projectiles' layers in");
        return;
    }
    // "Enemy" is absent from this list and "Player" from the next, so each side's projectiles are
    // not made to ignore their targets.
    PassesThrough(*physics, "Bullets", {"Player", "Bullets", "EnemyBullet", "Pickup", "TransparentFX", "Trigger"});
    PassesThrough(*physics, "EnemyBullet", {"Enemy", "EnemyBullet", "Pickup", "TransparentFX", "Trigger"});
}

}  // namespace

void RegisterWeapons(Registrar& r) {
    r.Type<MoveBullet>("MoveBullet");
    r.Type<TeleportBullet>("TeleportBullet");
    r.Type<EffectShrink>("EffectShrink");
    r.Install(InstallLayerRules);
}
