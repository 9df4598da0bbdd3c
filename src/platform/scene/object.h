#pragma once
// The base of every engine object, and Ref<T>: a handle that reads as absent
// once its target is destroyed. Using an absent handle throws
// MissingReference, which the engine catches at the callback boundary.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// Shared between an object and its handles; outlives the object while
// handles remain. Main thread only, so plain counters suffice.
struct Life {
    uint32_t handles = 0;
    bool alive = true;
};
[[noreturn]] void ThrowMissing(const std::type_info& type);
}  // namespace detail

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    detail::Life* LifeRecord() const {
        if (!life_) life_ = new detail::Life;
        return life_;
    }

private:
    mutable detail::Life* life_ = nullptr;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(const Ref& o) : p_(o.p_), life_(o.life_) { Retain(); }
    Ref(Ref&& o) noexcept : p_(o.p_), life_(o.life_) { o.p_ = nullptr; o.life_ = nullptr; }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) { Reset(o.get()); }
    ~Ref() { Release(); }

    Ref& operator=(const Ref& o) {
        if (this != &o) {
            Release();
            p_ = o.p_;
            life_ = o.life_;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            Release();
            p_ = o.p_;
            life_ = o.life_;
            o.p_ = nullptr;
            o.life_ = nullptr;
        }
        return *this;
    }

    // The target, or nullptr when there is none or it was destroyed.
    T* get() const { return life_ && life_->alive ? p_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // Absent handles compare equal to each other and to nullptr.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    T* Checked() const {
        T* t = get();
        if (!t) detail::ThrowMissing(typeid(T));
        return t;
    }
    void Reset(T* p) {
        if (!p) return;
        p_ = p;
        life_ = static_cast<const Object*>(p)->LifeRecord();
        Retain();
    }
    void Retain() {
        if (life_) ++life_->handles;
    }
    void Release() {
        if (life_ && --life_->handles == 0 && !life_->alive) delete life_;
        p_ = nullptr;
        life_ = nullptr;
    }

    T* p_ = nullptr;
    detail::Life* life_ = nullptr;
};

// Readable type names for diagnostics ("engine::Camera" rather than a mangled name).
std::string DemangledName(const std::type_info& type);

}  // namespace engine
