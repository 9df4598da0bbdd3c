#pragma once
// Events: callbacks with add and remove. A listener is identified by an
// owner and, for member functions, the member pointer, so it can be removed
// the way it was added; removing a listener that is not there does nothing.
// `Event` carries nothing (the game's events); `EventOf<T>` carries values
// (a slider's new value, a toggle's state).

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

using Action = std::function<void()>;

template <class... Args>
class EventOf {
public:
    using Listener = std::function<void(Args...)>;

    // A member function of `owner`.
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        listeners_.push_back({owner, KeyOf(method), [owner, method](Args... a) { (owner->*method)(a...); }});
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        RemoveKey(owner, KeyOf(method));
    }

    // Any callable, identified by `owner` alone.
    void Add(const void* owner, Listener listener) { listeners_.push_back({owner, {}, std::move(listener)}); }
    void Remove(const void* owner) { RemoveKey(owner, {}); }

    // Removes every listener of `owner`, whatever it was added with.
    void RemoveAll(const void* owner) {
        std::erase_if(listeners_, [&](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { listeners_.clear(); }

    bool Empty() const { return listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }

    // Listeners added or removed while raising take effect from the next raise.
    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (const Entry& e : snapshot) e.listener(args...);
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
        // One listener per call, like removing a delegate once.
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

using Event = EventOf<>;

}  // namespace engine
