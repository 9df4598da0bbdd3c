#include "player/fall_rescue.h"

#include "core/levels/level_manager.h"
#include "platform/log/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "player/gms_player.h"

#include <algorithm>
#include <cmath>

using engine::Vec3;

namespace {

constexpr size_t kPlacesKept = 8;
constexpr float kRecheck = 0.25f;  // how far a standing body moves before its ground is looked at again

// The volumes that harm a body standing in them. They belong to the
// monsters and the world objects, above this folder, so they are known by
// their content names.
bool Harms(const engine::GameObject& go) {
    for (const auto& c : go.components()) {
        const std::string type = c->TypeName();
        if (type == "DamageTrigger" || type == "OneShotDamage" || type == "Death_Trigger") return true;
    }
    return false;
}

// The lowest point of the level's solids, asleep sections included.
std::optional<float> LowestSolid() {
    std::optional<float> lowest;
    for (const engine::GameObject* go : engine::World::Current().Objects()) {
        if (!go->isStatic()) continue;
        for (const engine::Collider* c : go->GetComponents<engine::Collider>()) {
            if (c->isTrigger()) continue;
            engine::TriangleMesh mesh;
            c->AppendTriangles(mesh);
            for (Vec3 v : mesh.vertices) lowest = std::min(lowest.value_or(v.y), v.y);
        }
    }
    return lowest;
}

const Level* CurrentLevel() {
    const LevelManager* levels = engine::World::Current().FindObjectOfType<LevelManager>();
    return levels && !levels->CurrentLevel.name.empty() ? &levels->CurrentLevel : nullptr;
}

}  // namespace

void FallRescue::Start() {
    lowest_ = LowestSolid();
    lastGround_ = checkedAt_ = transform().position();
    places_.push_back({lastGround_, transform().eulerAngles().y});
}

bool FallRescue::Moving() const {
    const GMSPlayer* mover = GetComponent<GMSPlayer>();
    const engine::CharacterController* capsule = GetComponent<engine::CharacterController>();
    return mover && mover->enabled() && capsule && capsule->enabled();
}

void FallRescue::LateUpdate() {
    if (!Moving()) return;
    const Vec3 at = transform().position();
    if (GetComponent<engine::CharacterController>()->isGrounded()) {
        lastGround_ = at;
        // A ray and two overlaps, so asked only once the body has moved on
        // a little, not every frame it stands.
        if (Vec3::Distance(at, checkedAt_) >= kRecheck) {
            checkedAt_ = at;
            if (SafeAt(at)) Remember();
        }
    }
    float lost = lastGround_.y - longestDrop;
    if (lowest_) lost = std::max(lost, *lowest_ - belowLowest);
    if (at.y < lost) PutBack();
}

void FallRescue::Remember() {
    const Place here{transform().position(), transform().eulerAngles().y};
    // The newest place follows the body until it is `spacing` from the one before.
    const bool near = places_.size() >= 2 && Vec3::Distance(places_[places_.size() - 2].at, here.at) < spacing;
    if (near) places_.back() = here;
    else places_.push_back(here);
    // The first place, where the body came in, stays as the last resort.
    if (places_.size() > kPlacesKept) places_.erase(places_.begin() + 1);
}

bool FallRescue::SafeAt(Vec3 at) const { return GroundStandsAt(at) && !InHarm(at); }

// Solid ground is the level's still geometry right under the body's middle:
// not a moving body, not a slope too steep to stand on.
bool FallRescue::GroundStandsAt(Vec3 at) const {
    const auto* capsule = GetComponent<engine::CharacterController>();
    engine::RaycastHit hit;
    const float reach = capsule->height() * 0.5f + capsule->stepOffset() + 0.1f;
    if (!engine::Physics::Raycast(at, Vec3::Down(), hit, reach)) return false;
    const engine::GameObject* ground = hit.gameObject();
    const float steepest = std::cos(capsule->slopeLimit() * engine::kDeg2Rad);
    return ground && ground->isStatic() && !hit.rigidbody() && hit.normal.y >= steepest;
}

bool FallRescue::InHarm(Vec3 at) const {
    const auto* capsule = GetComponent<engine::CharacterController>();
    const float r = capsule->radius();
    const Vec3 foot = at - Vec3{0, capsule->height() * 0.5f - r, 0};
    for (Vec3 ball : {foot, at}) {
        for (const engine::Collider* c : engine::Physics::OverlapSphere(ball, r, engine::Physics::kAllLayers,
                                                                       engine::QueryTriggerInteraction::Collide)) {
            if (c->isTrigger() && Harms(c->gameObject())) return true;
        }
    }
    return false;
}

void FallRescue::PutBack() {
    const Vec3 from = lastGround_;
    const Level* level = CurrentLevel();
    auto standing = std::find_if(places_.rbegin(), places_.rend(), [&](const Place& p) { return SafeAt(p.at); });
    Place to = standing != places_.rend() ? *standing : places_.front();
    // Nothing it stood on stands any more (it came in mid-air, from a save
    // taken falling): the level's own start, if that stands.
    if (standing == places_.rend() && level && SafeAt(level->StartPlayerPosition)) to.at = level->StartPlayerPosition;
    engine::log::Error("[PLAYER] > Fell out of the level '{}' from ({:.1f}, {:.1f}, {:.1f}): put back at ({:.1f}, {:.1f}, {:.1f}). "
                       "The level has a hole there",
                       level ? level->name : "(no level loaded)", from.x, from.y, from.z, to.at.x, to.at.y, to.at.z);
    if (GMSPlayer* mover = GetComponent<GMSPlayer>()) mover->PlaceAt(to.at, to.yaw);
    else transform().SetPositionAndRotation(to.at, engine::Quat::Euler(0, to.yaw, 0));
    lastGround_ = checkedAt_ = to.at;
}
