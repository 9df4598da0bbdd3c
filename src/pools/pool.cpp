/*
 * Reuses instances instead of building new ones: each prefab, keyed by its address, has a list of
 * instances, and an inactive one counts as free. Spawning wakes a free entry or adds one through
 * Make, Warm adds a sleeping one ahead of need, and Release only deactivates. Entries whose object
 * has been destroyed read null and are skipped, not removed.
 */
#include "pools/pool.h"

#include "core/component_tools.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/world.h"

using engine::GameObject;
using engine::Prefab;
using engine::Quat;
using engine::Ref;
using engine::Vec3;

GameObject* Pool::Make(const Prefab& prefab, Vec3 position, Quat rotation, bool savepos) {
    engine::Transform* parent = parentObject ? &parentObject->transform() : nullptr;
    GameObject* go = savepos ? engine::Instantiate(prefab, parent) : engine::Instantiate(prefab, position, rotation, parent);
    if (go) go->SetActive(true);
    return go;
}

GameObject* Pool::SpawnByTemplate(const Ref<Prefab>& prefab, Vec3 position, Quat rotation, bool savepos) {
    if (!prefab) return nullptr;
    auto& list = poolObjects[prefab.get()];
    for (auto& ref : list) {
        GameObject* go = ref.get();
        if (!go || go->activeSelf()) continue;
        // With savepos a reused instance keeps the pose it already has.
        if (!savepos) go->transform().SetPositionAndRotation(position, rotation);
        if (parentObject && go->transform().parent() != &parentObject->transform()) {
            go->transform().SetParent(&parentObject->transform());
        }
        // Woken last, so whatever runs on activation sees the new place and parent.
        go->SetActive(true);
        return go;
    }
    GameObject* go = Make(*prefab, position, rotation, savepos);
    if (go) list.emplace_back(go);
    return go;
}

GameObject* Pool::Spawn(const Ref<Prefab>& prefab) {
    if (!prefab) return nullptr;
    return SpawnByTemplate(prefab, prefab->position(), prefab->rotation(), false);
}

GameObject* Pool::Warm(const Ref<Prefab>& prefab) {
    if (!prefab || ContainsPrefab(prefab)) return nullptr;
    // Asleep until first taken: waking and going away at once would run what
    // the instance does on each (a bullet's end effect) at the origin.
    GameObject* go = engine::InstantiateInactive(*prefab, parentObject ? &parentObject->transform() : nullptr);
    poolObjects[prefab.get()].emplace_back(go);
    return go;
}

bool Pool::ContainsPrefab(const Ref<Prefab>& prefab) const { return prefab && poolObjects.count(prefab.get()); }

bool Pool::Holds(const GameObject* obj) const {
    for (auto& [_, list] : poolObjects) {
        for (auto& ref : list) {
            if (ref.get() == obj) return true;
        }
    }
    return false;
}

void Pool::Release(GameObject* obj) {
    if (obj && Holds(obj)) obj->SetActive(false);
}

void Pool::Release(GameObject* obj, float time) {
    if (!obj || !Holds(obj)) return;
    Ref<GameObject> target = obj;
    auto tools = ComponentTools::Instance();
    if (!tools) return;
    // The values go in as parameters, not captures: a coroutine keeps copies of its parameters,
    // while the lambda object is gone after this statement.
    tools->StartCor([](Ref<GameObject> t, float seconds) -> engine::Routine {
        co_await engine::WaitForSeconds(seconds);
        if (t) t->SetActive(false);
    }(target, time));
}

void Pool::DeleteGroup(const Ref<Prefab>& prefab) {
    auto it = prefab ? poolObjects.find(prefab.get()) : poolObjects.end();
    if (it == poolObjects.end()) return;
    for (auto& ref : it->second) {
        if (ref) engine::Destroy(ref.get());
    }
    // The key stays with an empty list, so ContainsPrefab still answers true and Warm adds nothing
    // for this prefab. DeleteAll drops the keys too.
    it->second.clear();
}

void Pool::DeleteAll() {
    for (auto& [_, list] : poolObjects) {
        for (auto& ref : list) {
            if (ref) engine::Destroy(ref.get());
        }
    }
    poolObjects.clear();
}

std::vector<GameObject*> Pool::Instances(const Ref<Prefab>& prefab) const {
    std::vector<GameObject*> out;
    if (auto it = prefab ? poolObjects.find(prefab.get()) : poolObjects.end(); it != poolObjects.end()) {
        // Sleeping instances are included, and destroyed ones come out as null, so test each
        // pointer.
        for (auto& ref : it->second) out.push_back(ref.get());
    }
    return out;
}
