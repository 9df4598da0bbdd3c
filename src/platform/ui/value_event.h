#pragma once
// Events that carry a value (a slider's new value, a toggle's state), with
// the same add and remove rules as the parameterless engine Event: a
// listener is identified by its owner and, for member functions, the member;
// removing one that is not there does nothing.

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

template <class T>
class ValueEvent {
public:
    using Listener = std::function<void(T)>;

    template <class O>
    void Add(O* owner, void (O::*method)(T)) {
        listeners_.push_back({owner, KeyOf(method), [owner, method](T v) { (owner->*method)(v); }});
    }
    template <class O>
    void Remove(O* owner, void (O::*method)(T)) {
        RemoveKey(owner, KeyOf(method));
    }

    void Add(const void* owner, Listener listener) { listeners_.push_back({owner, {}, std::move(listener)}); }
    void Remove(const void* owner) { RemoveKey(owner, {}); }
    void RemoveAll(const void* owner) {
        std::erase_if(listeners_, [&](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }

    // Listeners added or removed while raising take effect from the next raise.
    void Invoke(T value) const {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (const Entry& e : snapshot) e.listener(value);
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    void RemoveKey(const void* owner, const Key& key) {
        auto it = std::find_if(listeners_.rbegin(), listeners_.rend(),
                               [&](const Entry& e) { return e.owner == owner && e.key == key; });
        if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
    }

    struct Entry {
        const void* owner;
        Key key;
        Listener listener;
    };
    std::vector<Entry> listeners_;
};

}  // namespace engine
