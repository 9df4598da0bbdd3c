#pragma once
// Builds scene objects from their descriptions: a template's object tree, the
// root objects of a scene file, or a copy of a live object's description.
// Every object of a build exists before any component field is read, so a
// reference may name an object written later in the same file.

#include "platform/math/quat.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/type_registry.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class LoadContext;
class Transform;

class TemplateBuilder {
public:
    // `sceneRoots` collects the root objects of a scene file; null for templates.
    explicit TemplateBuilder(std::vector<GameObject*>* sceneRoots) : sceneRoots_(sceneRoots) {}

    // `templateRoot` is what this object's references start from (null in a
    // scene file: the scene's roots); a template's own root starts its own.
    GameObject* Build(const Json& d, Transform* parent, const std::string& file, GameObject* templateRoot,
                      const std::string& where, int depth, bool isTemplateRoot);
    // Fills the fields of every component built so far.
    void ReadAllFields();

private:
    struct PendingFields {
        Ref<Component> component;
        const TypeRegistry::Type* type;
        const Json* description;
        std::string file;
        std::string where;
        Ref<GameObject> root;  // null for scene files
    };

    void ApplyObjectFields(GameObject& go, const Json& d, LoadContext& ctx);
    // The fields pending in the range `fromTemplate` came from the template
    // `go` is an instance of; an entry of a type the template gave `go`
    // overrides the first such component instead of adding one.
    void AddComponent(GameObject& go, const Json& c, LoadContext& ctx, GameObject* root, size_t index,
                      std::pair<size_t, size_t> fromTemplate);

    std::vector<GameObject*>* sceneRoots_;
    std::vector<PendingFields> pending_;
};

// The "name" an object description gives, or `fallback` when it gives none
// that is a string.
std::string DescribedName(const Json& description, std::string_view fallback = "GameObject");

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
inline GameObject* Instantiate(const Ref<Prefab>& prefab, Transform* parent = nullptr) {
    return prefab ? Instantiate(*prefab, parent) : nullptr;
}
inline GameObject* Instantiate(const Ref<Prefab>& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr) {
    return prefab ? Instantiate(*prefab, position, rotation, parent) : nullptr;
}
// Built with its root inactive: nothing in it wakes (Awake, OnEnable) until
// it is first activated, so a spare made ahead of time (a pool's) does
// nothing where it was made.
GameObject* InstantiateInactive(const Prefab& prefab, Transform* parent = nullptr);
// A copy of a live object tree (fields copied as they were loaded; used for
// pooled objects that are cloned from an instance).
GameObject* InstantiateDescription(const Json& description, const std::string& sourceName, Transform* parent);

}  // namespace engine
