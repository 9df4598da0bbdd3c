#pragma once
// Steps every enabled animator once a frame, after the components' Update
// and the tweens, so a clip has the last word on what it animates; owns the
// library of controllers and clips.

#include "platform/animation/animation_library.h"
#include "platform/scene/world.h"

#include <vector>

namespace engine {

class Animator;

class AnimationSystem : public System {
public:
    void Update(float dt) override;
    int Order() const override { return -5; }

    AnimationLibrary& library() { return library_; }
    // Enabled animators report here, so the frame needs no search for them.
    void Track(Animator* a);
    void Untrack(Animator* a);
    size_t Count() const;

private:
    AnimationLibrary library_;
    std::vector<Animator*> animators_;
    bool holes_ = false;  // untracked while stepping: compacted after
    bool stepping_ = false;
};

// The world's animation system, installed on first use.
AnimationSystem* InstallAnimation(World& world);

}  // namespace engine
