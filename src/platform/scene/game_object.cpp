/*
 * Keeps each object's scene and active state in step with the hierarchy, and finds active objects
 * by tag, name or path. Changes to the active flag or the parent lead to UpdateActiveInHierarchy,
 * which caches the combined state, has World activate the components or make them dormant, and
 * then descends to the children. The searches walk the current World's objects and rely on that
 * cached flag.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

// A layer outside 0 to 31 falls back to 0, so 40 is stored as 0. The move is noted only when the
// stored value really changes.
void GameObject::SetLayer(int layer) {
    const int was = layer_;
    layer_ = (layer >= 0 && layer < 32) ? layer : 0;
    if (layer_ != was) transform_.NoteMoved();  // physics filters by layer
}

bool GameObject::IsGoing(const Component& c) { return c.destroying_; }

// The owner is set and the component stored before activation, so code run by Activate can already
// reach both.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (constructed_ && activeInHierarchy_) world_.Activate(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

// A root has no parent to take a scene from, so it keeps its own.
void GameObject::OnParentChanged() {
    Transform* p = transform_.parent();
    Scene* s = p ? p->gameObject().scene_ : scene_;
    if (s != scene_) {
        // A subtree lives in its root's scene.
        std::vector<Transform*> stack{&transform_};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject().scene_ = s;
            for (Transform* c : t->children()) stack.push_back(c);
        }
    }
    UpdateActiveInHierarchy();
}

// Reads the parent's cached flag, so parents must be updated before children. When the result is
// unchanged the walk stops, since nothing below can differ on this object's account.
void GameObject::UpdateActiveInHierarchy() {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && !dying_ && (p ? p->gameObject().activeInHierarchy_ : scene_ != nullptr);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (constructed_) {
        if (now) {
            // Indexing, with the size read again each turn, stays valid if a callback adds a
            // component and the vector reallocates.
            for (size_t i = 0; i < components_.size(); ++i) world_.Activate(components_[i].get());
        } else {
            for (size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (c->live_) world_.GoDormant(c);
                world_.routines().StopAll(c);
            }
        }
    }
    // Callbacks above may reshape the hierarchy; walk what is there now.
    auto children = transform_.children();
    for (Transform* c : children) c->gameObject().UpdateActiveInHierarchy();
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : World::Current().Objects()) {
        if (go->activeInHierarchy_ && !go->destroying_ && go->tag_ == tag) return go;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : World::Current().Objects()) {
        if (go->activeInHierarchy_ && !go->destroying_ && go->tag_ == tag) out.push_back(go);
    }
    return out;
}

// A plain name matches at any depth. "Canvas/Panel" splits into "Canvas", which must be a root,
// and "Panel", looked up beneath it; an inactive match is passed over and the search continues.
GameObject* GameObject::Find(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* go : World::Current().Objects()) {
        if (!go->activeInHierarchy_ || go->destroying_) continue;
        if (slash == std::string_view::npos) {
            if (go->name_ == first) return go;
        } else if (!go->transform_.parent() && go->name_ == first) {
            Transform* t = go->transform_.Find(path.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
        }
    }
    return nullptr;
}

}  // namespace engine
