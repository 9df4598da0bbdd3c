#pragma once
// The running engine: every loaded scene, the frame loop with its phases,
// time, deferred destruction, routines and the systems (physics, rendering,
// audio...) that facilities plug in. One world is current at a time; the
// static lookups (Time, FindObjectOfType, ...) use it.

#include "platform/scene/component.h"
#include "platform/scene/routine.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Scene;

// A facility that takes part in the frame: physics steps in the fixed phase,
// navigation and tweens after the frame ticks, rendering at the end.
class System {
public:
    virtual ~System() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void Render() {}
    virtual void OnSceneLoaded(Scene&) {}
    virtual void OnSceneUnloading(Scene&) {}
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
};

struct TimeState {
    double time = 0;            // game time, scaled
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Runs one frame of `unscaledDt` seconds through every phase.
    void Step(float unscaledDt);

    // Objects. New objects go into the active scene (the first loaded one,
    // or a built-in "Untitled" scene).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // At the end of the frame. Destroying twice is harmless.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* go);
    void DestroyImmediate(Component* c);
    const std::vector<GameObject*>& Objects() const { return objects_; }

    // Template instantiation builds a whole tree before any callback runs:
    // objects created between Begin and End get their Awake/OnEnable when End
    // is called with the tree's root.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction(GameObject* root);

    // Lookups over all loaded scenes.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* go : objects_) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (go->IsDestroying()) continue;
            if (T* t = go->GetComponent<T>()) {
                if (includeInactive || t->enabled()) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* go : objects_) {
            if ((!includeInactive && !go->activeInHierarchy()) || go->IsDestroying()) continue;
            for (T* t : go->GetComponents<T>()) {
                if (includeInactive || t->enabled()) out.push_back(t);
            }
        }
        return out;
    }

    // Systems.
    template <class T>
    T* AddSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        AddSystemImpl(std::move(s), typeid(T));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& e : systems_) {
            if (e.type == typeid(T)) return static_cast<T*>(e.system.get());
        }
        return nullptr;
    }

    // State that belongs to this world rather than to the process (registries,
    // the current flow state): made on first use, destroyed after every object
    // of the world, newest first. While one is destroyed it is no longer found.
    template <class T>
    T& Local() {
        if (T* t = FindLocal<T>()) return *t;
        auto made = std::make_shared<T>();
        T* raw = made.get();
        locals_.push_back({typeid(T), std::move(made)});
        return *raw;
    }
    template <class T>
    T* FindLocal() const {
        for (auto& l : locals_) {
            if (l.type == typeid(T)) return static_cast<T*>(l.value.get());
        }
        return nullptr;
    }

    // Scenes.
    Scene* CreateScene(std::string name);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* FindScene(std::string_view name) const;
    Scene* ActiveScene() const;
    void SetActiveScene(Scene* s) { activeScene_ = s; }
    // Destroys every object of `scene` and drops it.
    void UnloadScene(Scene* scene);
    void NotifySceneLoaded(Scene& scene);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // Jobs queued for the end of the frame, after destruction (scene loads).
    void Defer(std::function<void()> job) { deferred_.push_back(std::move(job)); }

    // The transforms `mirror` watches that moved or changed layer since its
    // last call (Transform::Watch), into `out`, whose old contents go.
    void TakeMoved(TransformMirror mirror, std::vector<Transform*>& out);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    struct SystemEntry {
        std::unique_ptr<System> system;
        std::type_index type;
    };
    void AddSystemImpl(std::unique_ptr<System> s, std::type_index type);
    struct LocalEntry {
        std::type_index type;
        std::shared_ptr<void> value;
    };
    void ClearLocals();

    // Component lifecycle.
    void Activate(Component* c);        // Awake (once) and OnEnable when live
    void GoLive(Component* c);
    void GoDormant(Component* c);

    // The live components that may override each tick, in the order they went
    // live; one that leaves leaves a hole, closed at the end of the frame.
    enum TickKind : uint8_t { kFixedTick, kFrameTick, kLateTick, kTickKinds };
    struct TickList {
        std::vector<Component*> items;
        bool holes = false;
    };
    void AddTicks(Component* c);
    void RemoveTick(Component* c, TickKind kind);
    // From a base tick: the component's type does not override it.
    void DropTick(Component& c, TickKind kind);
    void CompactTicks();
    void ActivateTree(GameObject* go);
    void DeactivateTree(GameObject* go);
    void RunStarts();
    template <class F>
    void Tick(TickKind kind, const char* what, F&& call);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void FlushDestroyed();
    void Register(GameObject* go);
    void Unregister(GameObject* go);

    TimeState time_;
    float soundFixedDelta_ = TimeState{}.fixedDeltaTime;  // the last physics step that could run
    RoutineScheduler routines_;
    std::vector<GameObject*> objects_;
    std::array<std::vector<Transform*>, kTransformMirrors> moved_;  // by mirror
    std::array<TickList, kTickKinds> ticks_;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    std::vector<SystemEntry> systems_;
    std::vector<LocalEntry> locals_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    std::vector<std::function<void()>> deferred_;
    World* previous_ = nullptr;
    int constructionDepth_ = 0;
};

// Unity-style static access to the current world's clock.
struct Time {
    static float deltaTime() { return World::Current().time().deltaTime; }
    static float unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
    static float time() { return static_cast<float>(World::Current().time().time); }
    static float unscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
    static float fixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
    static float timeScale() { return World::Current().time().timeScale; }
    static void SetTimeScale(float s) { World::Current().time().timeScale = s < 0 ? 0 : s; }
    static uint64_t frameCount() { return World::Current().time().frameCount; }
};

inline void Destroy(GameObject* go) { World::Current().Destroy(go); }
inline void Destroy(Component* c) { World::Current().Destroy(c); }

}  // namespace engine
