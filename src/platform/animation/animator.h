#pragma once
// The Animator component runs an animation state machine on its object: the
// game sets named bools and triggers, the controller's transitions pick the
// state, and each frame (after the components' Update, in game time) the
// state's clip poses the objects below and its events are delivered to the
// components of this object that implement AnimationEventReceiver.
//
// A disabled animator, or one on an inactive object, holds its pose and
// fires nothing; parameters set meanwhile take effect when it runs again.
//
// Content: {"type": "Animator", "controller": "Animations/Door/Door"}
// (the controller and clip formats are in docs/content.md).
//
// The animation module stands on the scene layer, the JSON reader and the
// renderer's materials alone; nothing of the game, physics or audio.

#include "platform/animation/pose_binding.h"
#include "platform/animation/state_machine.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Implemented by components that want the animation events of their object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // `function`: the name the clip gives the event.
    virtual void OnAnimationEvent(const std::string& function) = 0;
};

class Animator final : public Component {
public:
    std::string controller;  // resource path of the controller

    static void Reflect(Fields<Animator>& f) { f("controller", &Animator::controller); }

    // Parameters by name; an unknown name, or a bool used as a trigger, is
    // reported once per animator and ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // The controller in use; replaces the running one, starting over from
    // its default state.
    void SetController(std::string path);

    // "" while there is no usable controller.
    const std::string& currentState();
    bool IsInState(std::string_view state) { return currentState() == state; }
    bool inTransition();
    // Passes of the current state's clip played: 1 is the end of a clip played once.
    float normalizedTime();

    // Plays `seconds` of game time: the animation system calls it each frame.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimatorStateMachine* Machine();
    int Parameter(std::string_view name, bool trigger);
    void Report(const std::string& message);
    void Deliver();

    struct Running {
        PoseBinding binding;
        AnimatorStateMachine machine;
    };
    std::optional<Running> running_;
    bool loaded_ = false;  // tried to load `controller`
    std::vector<const AnimationEvent*> events_;
    std::vector<std::string> reported_;
};

}  // namespace engine
