/*
 * Runs the frame loop and takes objects and components from creation to destruction. Step advances
 * the clocks, runs waiting Starts, catches up on fixed steps, updates and renders, and only then
 * frees what Destroy queued. Activation calls Awake once, then GoLive joins the tick lists and
 * queues Start; GoDormant undoes the live part. Tick lists keep null holes until the end of Step,
 * so callbacks may drop components while a list is being walked.
 */
#include "platform/scene/world.h"

#include "platform/log/log.h"
#include "platform/scene/callback_guard.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {
World* g_current = nullptr;
}

// Worlds nest: each remembers the one that was current before it, and its destructor puts that one
// back.
World::World() : previous_(g_current) { g_current = this; }

World::~World() {
    // Tear down scene by scene so OnDisable/OnDestroy still see a working world.
    while (!scenes_.empty()) UnloadScene(scenes_.back().get());
    for (GameObject* go : std::vector<GameObject*>(objects_)) {
        if (!go->transform().parent()) DestroyNow(go);
    }
    // Locals are destroyed while the systems still exist.
    ClearLocals();
    systems_.clear();
    if (g_current == this) g_current = previous_;
}

World& World::Current() {
    assert(g_current && "no engine::World exists");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

template <class F>
void World::Tick(TickKind kind, const char* what, F&& call) {
    // Components that go live during the loop tick from the next pass on;
    // they may grow the list, so it is indexed afresh each time.
    std::vector<Component*>& list = ticks_[kind].items;
    // The count is fixed before the loop, which leaves components added by a callback for the next
    // pass.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Null is a slot that RemoveTick emptied. A component that first goes live in Update is
        // already on the late list, but is passed over until RunStarts has started it.
        if (!c || !c->started_) continue;
        GuardCallback(c, what, [&] { call(c); });
    }
}

void World::Step(float unscaledDt) {
    World* saved = g_current;
    g_current = this;

    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    // The cap applies before the scale: a 0.5 s frame with a maximum of 0.1 and a time scale of
    // 0.5 advances game time by 0.05 s, while unscaledTime grows by the full 0.5. It also bounds
    // how many fixed steps a long stall can cause.
    t.deltaTime = std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    routines_.SetClock(t.time, t.unscaledTime);

    RunStarts();

    // A step of 0 or less (set while running) would never catch up with game
    // time: the last sound one stays.
    if (!(t.fixedDeltaTime > 0) || !std::isfinite(t.fixedDeltaTime)) {
        // NaN ends up here too, because it fails the greater-than test.
        log::Error("Time: a physics step of {} s cannot run; it stays {} s", t.fixedDeltaTime, soundFixedDelta_);
        t.fixedDeltaTime = soundFixedDelta_;
    }
    soundFixedDelta_ = t.fixedDeltaTime;

    // Fixed steps catch up with game time; none run while time is stopped.
    const float frameDelta = t.deltaTime;
    // With steps of 0.02 and game time 0.05 ahead, two steps run and the remaining 0.01 carries
    // over to later frames. The small tolerance lets a step run when rounding leaves the clock
    // just short of it.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-7) {
        t.inFixedStep = true;
        // Code running in a fixed step reads the step length as deltaTime; the frame's own value
        // is put back after the loop.
        t.deltaTime = t.fixedDeltaTime;
        // Starts components that the previous fixed step made live, before their first
        // FixedUpdate.
        RunStarts();
        Tick(kFixedTick, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
        for (auto& s : systems_) s.system->FixedStep(t.fixedDeltaTime);
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = false;
    }
    t.deltaTime = frameDelta;

    RunStarts();
    Tick(kFrameTick, "Update", [](Component* c) { c->Update(); });
    // Systems follow the components in each phase, lowest Order() first, and so see what the
    // callbacks changed.
    for (auto& s : systems_) s.system->Update(t.deltaTime);
    routines_.RunFramePhase();
    Tick(kLateTick, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    for (auto& s : systems_) s.system->LateUpdate(t.deltaTime);
    for (auto& s : systems_) s.system->Render();
    routines_.RunEndOfFramePhase();

    // Comes after rendering, so an object passed to Destroy during the updates stays in place for
    // the rest of the frame.
    FlushDestroyed();
    // Moved out first: a job deferred by one of these jobs waits for the next Step instead of
    // growing the list being walked.
    auto jobs = std::move(deferred_);
    deferred_.clear();
    for (auto& job : jobs) job();

    // Slots may shift only here, after this frame's tick passes are done.
    CompactTicks();
    g_current = saved;
}

// --- objects -------------------------------------------------------------

void World::Register(GameObject* go) {
    go->worldIndex_ = objects_.size();
    objects_.push_back(go);
}

void World::Unregister(GameObject* go) {
    // The moved lists hold plain pointers, so the transform must leave them before it is freed;
    // its bits tell which lists need searching.
    for (size_t i = 0; i < kTransformMirrors; ++i) {
        if (go->transform().inMovedLists_ & (1u << i)) std::erase(moved_[i], &go->transform());
    }
    size_t i = go->worldIndex_;
    if (i < objects_.size() && objects_[i] == go) {
        // The last object fills the gap, which avoids a search but changes the order: removing
        // index 1 of four puts the object from index 3 there.
        objects_[i] = objects_.back();
        objects_[i]->worldIndex_ = i;
        objects_.pop_back();
    }
}

// Hands over the moved transforms and lets them be listed again. Unregister cleans only the
// world's own lists, so the caller must finish with `out` before objects in it are destroyed.
void World::TakeMoved(TransformMirror mirror, std::vector<Transform*>& out) {
    const auto i = static_cast<size_t>(mirror);
    out.clear();
    out.swap(moved_[i]);  // both keep their capacity
    for (Transform* t : out) t->inMovedLists_ &= static_cast<uint8_t>(~(1u << i));
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto* go = new GameObject(*this, std::move(name));
    // During a construction this stays false until the outermost EndConstruction marks the whole
    // tree.
    go->constructed_ = constructionDepth_ == 0;
    Register(go);
    if (parent) {
        go->scene_ = parent->gameObject().scene_;
        // The local pose is kept, so a new object starts out at its parent's pose.
        go->transform().SetParent(parent, false);
    } else {
        go->scene_ = ActiveScene();
        go->UpdateActiveInHierarchy();
    }
    return go;
}

void World::EndConstruction(GameObject* root) {
    --constructionDepth_;
    // Only the outermost of nested constructions wakes the tree, once all of it exists.
    if (constructionDepth_ > 0 || !root) return;
    // Mark the tree built first, then run the callbacks parent first.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->constructed_ = true;
        order.push_back(go);
        auto& ch = go->transform().children();
        // Pushed in reverse so that the stack yields siblings in order: a root with children A and
        // B, where A has A1, gives root, A, A1, B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    // A callback may destroy objects later in the order; their Refs then give null and are
    // skipped.
    std::vector<Ref<GameObject>> refs(order.begin(), order.end());
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go || !go->activeInHierarchy_) continue;
        // Indexed with the size read afresh, because Awake or OnEnable may add components.
        for (size_t i = 0; i < go->components_.size(); ++i) Activate(go->components_[i].get());
    }
}

void World::Destroy(GameObject* go) {
    if (!go || go->destroying_) return;
    // The flag makes a repeated request do nothing. The object itself goes in FlushDestroyed.
    go->destroying_ = true;
    destroyQueue_.push_back(go);
}

void World::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    destroyComponentQueue_.push_back(c);
}

void World::DestroyImmediate(GameObject* go) {
    if (!go || go->dying_) return;
    DestroyNow(go);
}

void World::DestroyImmediate(Component* c) {
    if (!c) return;
    c->destroying_ = true;
    DestroyNow(c);
}

void World::FlushDestroyed() {
    // Destruction can queue more destruction (OnDestroy destroying others).
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // Each round works on its own copy of the queues. New requests go to the next round, and
        // an entry freed by an earlier callback of this round reads as null.
        std::vector<Ref<Component>> comps(destroyComponentQueue_.begin(), destroyComponentQueue_.end());
        std::vector<Ref<GameObject>> gos(destroyQueue_.begin(), destroyQueue_.end());
        destroyComponentQueue_.clear();
        destroyQueue_.clear();
        for (auto& c : comps) {
            if (Component* raw = c.get()) DestroyNow(raw);
        }
        for (auto& g : gos) {
            if (GameObject* raw = g.get(); raw && !raw->dying_) DestroyNow(raw);
        }
    }
}

void World::DestroyNow(Component* c) {
    GameObject* owner = c->owner_;
    // Going dormant first means OnDisable comes before OnDestroy.
    if (c->live_) GoDormant(c);
    routines_.StopAll(c);
    if (c->startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    // A component that never had Awake gets no OnDestroy either.
    if (c->awoken_) GuardCallback(c, "OnDestroy", [c] { c->OnDestroy(); });
    auto& list = owner->components_;
    // Looked up only now, since OnDestroy may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject* root) {
    // Everything in the subtree goes dormant first, then each object is torn
    // down parent first, then freed children first.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (go->dying_) continue;
        // Set while collecting, so that a callback asking to destroy an object of this subtree
        // again is ignored.
        go->dying_ = true;
        go->destroying_ = true;
        order.push_back(go);
        auto& ch = go->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* go : order) {
        go->activeInHierarchy_ = false;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->live_) GoDormant(c);
            routines_.StopAll(c);
        }
    }
    // No object is freed until this loop ends, so an OnDestroy can still reach the rest of the
    // subtree, which is already dormant.
    for (GameObject* go : order) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->destroying_ = true;
            if (c->startQueued_) {
                std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
            }
            if (c->awoken_) GuardCallback(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    root->transform().DetachFromParent();
    // `order` has parents before their children, so walking it backwards frees children first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* go = *it;
        // OnDestroy may have parented something new under a dying object.
        for (Transform* c : std::vector<Transform*>(go->transform().children())) {
            // A newcomer becomes a root with its world pose kept, rather than pointing to a freed
            // parent. The loop walks a copy because SetParent edits the child list.
            if (!c->gameObject().dying_) c->SetParent(nullptr);
        }
        go->transform().DetachFromParent();  // its parent, freed next, must not see it
        Unregister(go);
        delete go;
    }
}

// --- component lifecycle ---------------------------------------------------

void World::Activate(Component* c) {
    if (c->destroying_) return;
    if (!c->awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice.
        c->awoken_ = true;
        GuardCallback(c, "Awake", [c] { c->Awake(); });
    }
    // Everything is tested after Awake, which may have disabled or destroyed the component or
    // deactivated its object. A disabled component still gets Awake, but not OnEnable.
    if (c->enabled_ && !c->live_ && !c->destroying_ && c->owner_->activeInHierarchy()) GoLive(c);
}

void World::GoLive(Component* c) {
    c->live_ = true;
    AddTicks(c);
    // Start is queued once in a component's life. If it is disabled and enabled again before
    // RunStarts, the old entry still serves.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
    GuardCallback(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::GoDormant(Component* c) {
    c->live_ = false;
    // Off the tick lists before OnDisable, so a pass already under way skips the component.
    for (uint8_t k = 0; k < kTickKinds; ++k) RemoveTick(c, static_cast<TickKind>(k));
    GuardCallback(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::AddTicks(Component* c) {
    for (uint8_t k = 0; k < kTickKinds; ++k) {
        // A kind given up through DropTick is not joined again when the component is re-enabled.
        if (c->quietTicks_ & (1u << k)) continue;
        std::vector<Component*>& list = ticks_[k].items;
        c->tickSlots_[k] = static_cast<uint32_t>(list.size());
        list.push_back(c);
    }
}

void World::RemoveTick(Component* c, TickKind kind) {
    TickList& list = ticks_[kind];
    const uint32_t slot = c->tickSlots_[kind];
    // The slot number may be stale, since the component may have left the list already and another
    // may hold that place; the comparison prevents removing the wrong one.
    if (slot < list.items.size() && list.items[slot] == c) {
        list.items[slot] = nullptr;
        list.holes = true;
    }
}

void World::DropTick(Component& c, TickKind kind) {
    c.quietTicks_ |= static_cast<uint8_t>(1u << kind);
    RemoveTick(&c, kind);
}

void World::CompactTicks() {
    for (uint8_t k = 0; k < kTickKinds; ++k) {
        TickList& list = ticks_[k];
        if (!list.holes) continue;
        // Keeps the tick order and renumbers what is left: in a, null, b the slot of b goes from 2
        // to 1.
        std::erase(list.items, nullptr);
        for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->tickSlots_[k] = static_cast<uint32_t>(i);
        list.holes = false;
    }
}

void World::RunStarts() {
    // A Start may bring further components live; the loop runs their Starts too before returning.
    while (!startQueue_.empty()) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        for (Component* c : batch) {
            if (!c) continue;
            // Cleared before the test below, so GoLive can queue a component skipped here once it
            // is enabled again.
            c->startQueued_ = false;
            // Disabled before its first tick: Start waits until it is enabled again.
            if (!c->live_ || c->started_) continue;
            // Set before the call, so a Start that disables and re-enables its own component does
            // not queue it again.
            c->started_ = true;
            GuardCallback(c, "Start", [c] { c->Start(); });
        }
    }
}

// --- systems and scenes ------------------------------------------------------

void World::ClearLocals() {
    // Out of the list before it dies: its destructor may look for its own kind.
    while (!locals_.empty()) {
        // Taken from the back, so entries die in the reverse of their order in the list.
        std::shared_ptr<void> last = std::move(locals_.back().value);
        locals_.pop_back();
        last.reset();
    }
}

void World::AddSystemImpl(std::unique_ptr<System> s, std::type_index type) {
    systems_.push_back({std::move(s), type});
    // The sort is stable: systems of equal Order() stay in the order they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const SystemEntry& a, const SystemEntry& b) { return a.system->Order() < b.system->Order(); });
}

Scene* World::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    scenes_.back()->loaded_ = true;
    return scenes_.back().get();
}

Scene* World::FindScene(std::string_view name) const {
    for (auto& s : scenes_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

Scene* World::ActiveScene() const {
    // Without a chosen scene the first one serves, and an empty world gets one made, so the result
    // is not null.
    if (activeScene_) return activeScene_;
    if (scenes_.empty()) const_cast<World*>(this)->CreateScene("Untitled");
    return scenes_.front().get();
}

void World::NotifySceneLoaded(Scene& scene) {
    for (auto& s : systems_) s.system->OnSceneLoaded(scene);
}

void World::UnloadScene(Scene* scene) {
    if (!scene) return;
    // Systems hear of the unloading while the scene's objects still exist.
    for (auto& s : systems_) s.system->OnSceneUnloading(*scene);
    for (GameObject* go : scene->RootObjects()) {
        if (!go->dying_) DestroyNow(go);
    }
    // ActiveScene then falls back to the first scene left. The scene itself is freed last, after
    // its objects.
    if (activeScene_ == scene) activeScene_ = nullptr;
    std::erase_if(scenes_, [scene](auto& p) { return p.get() == scene; });
}

// Scans all objects of the world and returns a separate list, so callers can destroy roots while
// walking it. The order follows the world's list, which Unregister may rearrange, and need not be
// creation order.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* go : world_.Objects()) {
        if (go->scene() == this && !go->transform().parent()) out.push_back(go);
    }
    return out;
}

}  // namespace engine
