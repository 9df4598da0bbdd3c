#pragma once
// Down / held / up bookkeeping shared by keys, mouse buttons and controller
// buttons. A press and a release in the same frame report both edges.

#include <bitset>
#include <cstddef>

namespace engine {

template <std::size_t N>
class ButtonStates {
public:
    // Both return false when nothing changed (a repeat, or a release of a
    // button that was not held).
    bool Press(std::size_t i) {
        if (held_[i]) return false;
        held_[i] = true;
        down_[i] = true;
        return true;
    }
    bool Release(std::size_t i) {
        if (!held_[i]) return false;
        held_[i] = false;
        up_[i] = true;
        return true;
    }
    void BeginFrame() {
        down_.reset();
        up_.reset();
    }

    bool Held(std::size_t i) const { return i < N && held_[i]; }
    bool Down(std::size_t i) const { return i < N && down_[i]; }
    bool Up(std::size_t i) const { return i < N && up_[i]; }
    bool AnyDown() const { return down_.any(); }

private:
    std::bitset<N> held_, down_, up_;
};

}  // namespace engine
