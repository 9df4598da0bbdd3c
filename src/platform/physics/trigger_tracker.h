#pragma once
// Internal to platform/physics. Remembers which collider pairs touch, tick
// by tick, and turns that into the trigger callbacks: enter on the first
// tick of a contact, stay on every later tick, exit on the tick it ends or
// at once when either collider leaves the physics world. Each callback goes
// to every live component of both objects.

#include "platform/scene/object.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;

class TriggerTracker {
public:
    // Per tick: BeginTick, Touch for every touching pair (in any order, any
    // number of times), then EndTick delivers the callbacks.
    void BeginTick() { ++tick_; }
    void Touch(Collider& a, Collider& b);
    void EndTick();

    // `c` left the physics world: its pairs exit now.
    void Remove(Collider& c);
    size_t pairCount() const { return pairs_.size(); }

private:
    enum class Event { Enter, Stay, Exit };
    struct Key {
        const Collider* a;
        const Collider* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            auto h = std::hash<const void*>{};
            return h(k.a) * 31 + h(k.b);
        }
    };
    struct Pair {
        Ref<Collider> a, b;
        uint64_t seen = 0;
        bool entered = false;
    };
    static Key KeyOf(const Collider& a, const Collider& b) { return &a < &b ? Key{&a, &b} : Key{&b, &a}; }
    static void Deliver(Collider& self, Collider& other, Event e);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    uint64_t tick_ = 0;
};

}  // namespace engine
