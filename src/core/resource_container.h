#pragma once
// Lazy holders of a resource path: ResourceContainer keeps the template and
// the one instance made from it (shown, hidden, destroyed and made again);
// ResourceObject keeps just a loaded resource, retrying a failed load on
// every access.

#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/world.h"

#include <string>
#include <type_traits>

template <class T>
class ResourceContainer {
public:
    explicit ResourceContainer(std::string pathToObject) : path(std::move(pathToObject)) {}

    // The T on the instance (the instance itself when T is the object type).
    engine::Ref<T> Get() {
        if (!get) {
            if constexpr (std::is_same_v<T, engine::GameObject>) get = SpawnedObject;
            else if (SpawnedObject) get = SpawnedObject->GetComponent<T>();
        }
        return get;
    }

    engine::Ref<engine::Prefab> Resource() {
        if (!resource) Init();
        return resource;
    }

    void Init() {
        if (path.empty() || isInit) return;
        resource = engine::Resources::Load(path);
        isInit = true;  // also when nothing was found
    }

    // The instance, made under `parent` if there is none; a live one is returned as it is.
    engine::Ref<engine::GameObject> Spawn(engine::Transform* parent) {
        if (!isInit) Init();
        if (!SpawnedObject) {
            engine::Ref<engine::Prefab> r = Resource();
            if (r) SpawnedObject = engine::Instantiate(*r, parent);
        }
        return SpawnedObject;
    }

    void Show(engine::Transform* parent) {
        if (!SpawnedObject) Spawn(parent);
        else SpawnedObject->SetActive(true);
    }

    void Hide() {
        if (SpawnedObject) SpawnedObject->SetActive(false);
    }

    // At the end of the frame; the next Show or Spawn makes a new instance.
    void Destroy() {
        if (SpawnedObject) engine::World::Current().Destroy(SpawnedObject.get());
    }

    engine::Ref<engine::GameObject> SpawnedObject;
    engine::Transform* parent = nullptr;  // declared for parity with the content; never used
    bool isInit = false;
    std::string path;
    engine::Ref<T> get;
    engine::Ref<engine::Prefab> resource;
};

// How each kind of resource loads from a path; specialise for new kinds.
template <class T>
struct ResourceLoader;

template <>
struct ResourceLoader<engine::Prefab> {
    static engine::Ref<engine::Prefab> Load(const std::string& path) { return engine::Resources::Load(path); }
};

template <class T>
class ResourceObject {
public:
    explicit ResourceObject(std::string pathToObject) : path(std::move(pathToObject)) {}

    engine::Ref<T> Resource() {
        if (!resource) Init();
        return resource;
    }
    void Init() {
        if (!path.empty()) resource = ResourceLoader<T>::Load(path);
    }

    std::string path;
    engine::Ref<T> resource;
};
