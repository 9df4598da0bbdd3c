#pragma once
// A recycler of scene objects made from templates: an instance is free
// exactly while it is inactive; spawning reactivates the first free instance
// of the template (in creation order) or makes a new one. Instances are
// destroyed only by DeleteGroup and DeleteAll.

#include "platform/math/quat.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

#include <map>
#include <vector>

class Pool {
public:
    explicit Pool(engine::Ref<engine::GameObject> parent) : parentObject(std::move(parent)) {}

    engine::GameObject* SpawnByTemplate(const engine::Ref<engine::Prefab>& prefab, engine::Vec3 position,
                                        engine::Quat rotation, bool savepos);
    engine::GameObject* Spawn(const engine::Ref<engine::Prefab>& prefab, engine::Vec3 position, engine::Quat rotation) {
        return SpawnByTemplate(prefab, position, rotation, false);
    }
    // At the template's own pose.
    engine::GameObject* Spawn(const engine::Ref<engine::Prefab>& prefab);
    // Keeps the template's pose relative to the pool's parent.
    engine::GameObject* SpawnSavePosition(const engine::Ref<engine::Prefab>& prefab) {
        return SpawnByTemplate(prefab, {}, {}, true);
    }
    // One inactive instance of a template the pool does not know yet; null otherwise.
    engine::GameObject* Warm(const engine::Ref<engine::Prefab>& prefab);
    bool ContainsPrefab(const engine::Ref<engine::Prefab>& prefab) const;

    // Frees the object if the pool holds it.
    void Release(engine::GameObject* obj);
    // Frees it after `time` seconds of game time (ignored if it is gone by then).
    void Release(engine::GameObject* obj, float time);

    void DeleteGroup(const engine::Ref<engine::Prefab>& prefab);
    void DeleteAll();

    // Instances of a template, in creation order (tests and diagnostics).
    std::vector<engine::GameObject*> Instances(const engine::Ref<engine::Prefab>& prefab) const;

private:
    bool Holds(const engine::GameObject* obj) const;
    engine::GameObject* Make(const engine::Prefab& prefab, engine::Vec3 position, engine::Quat rotation, bool savepos);

    // Keyed by the template's cache entry, which lives as long as the process.
    std::map<const engine::Prefab*, std::vector<engine::Ref<engine::GameObject>>> poolObjects;
    engine::Ref<engine::GameObject> parentObject;
};
