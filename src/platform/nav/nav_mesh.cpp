/*
 * Reads a scene's navigation settings and offers mesh queries that need no system at hand. The
 * static queries go to the NavigationSystem of the current world; with no world or no system they
 * clear the result and return false. That system exists once InstallNavigation has added it.
 */
#include "platform/nav/nav_mesh.h"

#include "platform/log/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation_system.h"

namespace engine {

NavMeshBuildSettings NavMeshBuildSettings::FromSceneSettings(const Json& settings, const std::string& sceneName) {
    NavMeshBuildSettings s;
    auto it = settings.find("navigation");
    if (it == settings.end()) return s;
    if (!it->is_object()) {
        log::Error("Scene '{}': \"navigation\" should be an object of agent settings", sceneName);
        return s;
    }
    struct Field {
        const char* name;
        float* value;
        float min, max;
    };
    // Each entry points into `s`, so an accepted value lands directly in the result. The cell
    // sizes must be at least 0.01 here, so their automatic 0 comes only from leaving them out.
    const Field fields[] = {{"agentRadius", &s.agentRadius, 0.01f, 10},  {"agentHeight", &s.agentHeight, 0.05f, 20},
                            {"agentClimb", &s.agentClimb, 0, 10},        {"agentSlope", &s.agentSlope, 0, 90},
                            {"cellSize", &s.cellSize, 0.01f, 5},         {"cellHeight", &s.cellHeight, 0.01f, 5}};
    for (auto m = it->begin(); m != it->end(); ++m) {
        const Field* f = nullptr;
        for (const Field& candidate : fields) {
            if (m.key() == candidate.name) f = &candidate;
        }
        // A bad entry is skipped and the others still apply. Bounds are inclusive: an agentSlope
        // of 90 is taken, 91 keeps the default 45.
        if (!f) {
            log::Error("Scene '{}': unknown navigation setting '{}'", sceneName, m.key());
        } else if (!m->is_number() || m->get<float>() < f->min || m->get<float>() > f->max) {
            log::Error("Scene '{}': navigation setting '{}' should be a number from {} to {}", sceneName, m.key(),
                       f->min, f->max);
        } else {
            *f->value = m->get<float>();
        }
    }
    return s;
}

bool NavMesh::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int /*areaMask*/) {
    NavigationSystem* nav = World::HasCurrent() ? NavigationSystem::Of(World::Current()) : nullptr;
    if (!nav) {
        hit = {};
        return false;
    }
    // The system searches a box, then checks the true distance: with maxDistance 1, a point offset
    // by (0.8, 0, 0.8) is about 1.13 away and is no hit.
    return nav->SamplePosition(source, hit, maxDistance);
}

float NavMeshPath::Length() const {
    float length = 0;
    // Starting at 1 gives 0 for no corners or a single one.
    for (std::size_t i = 1; i < corners.size(); ++i) length += Vec3::Distance(corners[i - 1], corners[i]);
    return length;
}

bool NavMesh::CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path, int /*areaMask*/) {
    NavigationSystem* nav = World::HasCurrent() ? NavigationSystem::Of(World::Current()) : nullptr;
    if (!nav) {
        path = {};
        return false;
    }
    // True covers partial paths too, so a caller that must arrive checks path.status.
    return nav->CalculatePath(source, target, path);
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    NavMeshPath path;
    const bool complete = CalculatePath(from, to, path) && path.status == NavMeshPath::Status::Complete;
    // Assigned on failure as well, so corners from an earlier call never remain.
    corners = complete ? std::move(path.corners) : std::vector<Vec3>{};
    return complete;
}

NavigationSystem* InstallNavigation(World& world) {
    if (NavigationSystem* s = NavigationSystem::Of(world)) return s;
    // The constructor takes in agents already enabled, so this may run after them.
    return world.AddSystem(std::make_unique<NavigationSystem>(world));
}

}  // namespace engine
