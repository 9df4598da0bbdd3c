/*
 * Steps the enabled animators in the order they were tracked. An event receiver may enable or
 * disable animators in mid-loop, so Track only appends, and Untrack blanks the slot during a step
 * and leaves Update to compact the list.
 */
#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"
#include "platform/scene/callback_guard.h"

#include <algorithm>
#include <utility>

namespace engine {

void AnimationSystem::Update(float dt) {
    // Animators enabled by an event during the loop start with the next frame.
    stepping_ = true;
    // Index, not iterator: Track may reallocate the vector during the loop.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        if (Animator* a = animators_[i]) GuardCallback(a, "Animate", [a, dt] { a->Advance(dt); });
    }
    stepping_ = false;
    if (std::exchange(holes_, false)) std::erase(animators_, nullptr);
}

void AnimationSystem::Track(Animator* a) { animators_.push_back(a); }

void AnimationSystem::Untrack(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    // Erasing here could shift the next animator into a slot already passed and skip its frame.
    if (stepping_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

size_t AnimationSystem::Count() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

AnimationSystem* InstallAnimation(World& world) {
    if (auto* s = world.GetSystem<AnimationSystem>()) return s;
    return world.AddSystem(std::make_unique<AnimationSystem>());
}

}  // namespace engine
