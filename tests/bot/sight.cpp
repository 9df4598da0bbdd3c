#include "bot/sight.h"

#include "monsters/boom_candle.h"
#include "monsters/monster.h"
#include "persistence/mono_unit.h"
#include "persistence/unit_editor.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "weapons/weapon.h"

#include <algorithm>
#include <cmath>

using engine::Vec3;

namespace playtest {
namespace {

constexpr float kSightRange = 45;
constexpr float kHalfFieldOfView = 65;  // degrees either side of where it looks
constexpr float kNoticedAnyway = 6;     // this close it is heard, wherever it is
constexpr float kElbowRoom = 2.5f;      // how near it lets a monster come
constexpr float kBlastMargin = 2.5f;    // ... and one that explodes, beyond its blast

// Shoot at the collider the crosshair is meant to catch ("Aim"), else the
// body's first solid collider, else a little above its feet.
Vec3 AimPoint(const MonoUnit& m) {
    engine::GameObject& go = m.gameObject();
    const engine::Collider* solid = nullptr;
    for (engine::Collider* c : go.GetComponentsInChildren<engine::Collider>()) {
        if (c->gameObject().CompareTag("Aim")) return c->ComputeWorldShape().center;
        if (!solid && !c->isTrigger()) solid = c;
    }
    if (solid) return solid->ComputeWorldShape().center;
    return go.transform().position() + Vec3{0, 1, 0};
}

bool PartOf(const engine::GameObject& part, const MonoUnit& monster) {
    return part.transform().IsChildOf(monster.transform()) || &part == &monster.gameObject();
}

}  // namespace

bool InLineOfFire(const Eye& eye, Vec3 direction, const MonoUnit& monster) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye.position, direction, hit, kSightRange * 2, Weapon::HitscanMask())) return false;
    return PartOf(hit.collider->gameObject(), monster);
}

std::vector<Sighting> VisibleMonsters(const Eye& eye) {
    std::vector<Sighting> seen;
    for (MonoUnit* m : UnitEditor::LiveUnits()) {
        if (!m->isMonster) continue;
        // A monster that has not appeared yet shows no body.
        if (const auto* kind = dynamic_cast<const Monster*>(m); kind && !kind->isActive) continue;
        const Vec3 aim = AimPoint(*m);
        const Vec3 to = aim - eye.position;
        const float distance = to.Length();
        if (distance > kSightRange || distance < 1e-3f) continue;
        if (!eye.hurt && distance > kNoticedAnyway && Vec3::Angle(eye.forward, to) > kHalfFieldOfView) continue;
        if (!InLineOfFire(eye, to, *m)) continue;
        const auto* bomb = dynamic_cast<const BoomCandle*>(m);
        seen.push_back({m, aim, distance, bomb ? bomb->ExplosionDistance + kBlastMargin : kElbowRoom});
    }
    std::sort(seen.begin(), seen.end(), [](const Sighting& a, const Sighting& b) { return a.distance < b.distance; });
    return seen;
}

}  // namespace playtest
