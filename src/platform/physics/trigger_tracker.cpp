/*
 * Keeps one map entry per touching pair, stamped with the tick that last saw it. EndTick compares
 * stamps with the current tick to choose enter, stay or exit, and Remove ends a collider's pairs
 * early. Both finish changing the map before they call out, because callbacks can come back and
 * change it.
 */
#include "platform/physics/trigger_tracker.h"

#include "platform/physics/collider.h"
#include "platform/scene/callback_guard.h"
#include "platform/scene/world.h"

namespace engine {

void TriggerTracker::Touch(Collider& a, Collider& b) {
    // KeyOf orders the two addresses, so (a, b) and (b, a) reach the same entry and repeated
    // touches in one tick merge.
    Pair& p = pairs_[KeyOf(a, b)];
    if (!p.a) {
        p.a = &a;
        p.b = &b;
    }
    p.seen = tick_;
}

void TriggerTracker::EndTick() {
    struct Pending {
        Key key;
        Ref<Collider> a, b;
        Event event;
    };
    std::vector<Pending> events;
    events.reserve(pairs_.size());
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.seen == tick_) {
            // A pair first seen in tick 5 enters then, stays in tick 6 if touched again, and exits
            // in tick 7 if not.
            events.push_back({it->first, p.a, p.b, p.entered ? Event::Stay : Event::Enter});
            p.entered = true;
            ++it;
        } else {
            events.push_back({it->first, p.a, p.b, Event::Exit});
            it = pairs_.erase(it);
        }
    }
    // Callbacks may disable or destroy colliders (their pairs exit at once)
    // or start new contacts; each event checks that it still holds.
    for (auto& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        if (e.event != Event::Exit) {
            auto it = pairs_.find(e.key);
            // The key holds raw addresses, which a new collider may reuse, so the refs are
            // compared as well.
            if (it == pairs_.end() || it->second.a.get() != a || it->second.b.get() != b) continue;
        }
        Deliver(*a, *b, e.event);
        if (e.b.get() && e.a.get()) Deliver(*b, *a, e.event);
    }
}

void TriggerTracker::Remove(Collider& c) {
    std::vector<Pair> gone;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a == &c || it->first.b == &c) {
            // A pair touched since the last EndTick but not yet entered is dropped without an
            // exit.
            if (it->second.entered) gone.push_back(std::move(it->second));
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : gone) {
        if (Collider* a = p.a.get(); a && p.b) Deliver(*a, *p.b, Event::Exit);
        if (Collider* b = p.b.get(); b && p.a) Deliver(*b, *p.a, Event::Exit);
    }
}

void TriggerTracker::Deliver(Collider& self, Collider& other, Event e) {
    // Indexed by Event, so the names must keep the order of its enumerators.
    static constexpr const char* kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    const char* what = kNames[static_cast<int>(e)];
    // A callback may add or remove components: walk a snapshot.
    const auto& list = self.gameObject().components();
    std::vector<Ref<Component>> targets(list.size());
    for (size_t i = 0; i < list.size(); ++i) targets[i] = list[i].get();
    Ref<Collider> otherRef(&other);
    for (auto& t : targets) {
        Component* c = t.get();
        // Rechecked for each target, since an earlier callback may have destroyed or disabled it.
        if (!c || !c->isActiveAndEnabled()) continue;
        GuardCallback(c, what, [&] {
            if (!otherRef) return;  // destroyed by an earlier callback
            switch (e) {
                case Event::Enter: c->OnTriggerEnter(*otherRef); break;
                case Event::Stay: c->OnTriggerStay(*otherRef); break;
                case Event::Exit: c->OnTriggerExit(*otherRef); break;
            }
        });
    }
}

}  // namespace engine
