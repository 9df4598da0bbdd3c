#pragma once
// The definition of an animation state machine, read from content: named
// bool and trigger parameters, states that play a clip (looping or once) at
// a speed, and transitions between them with conditions on the parameters,
// an optional exit time and a blend time. Plain, shared data: each Animator
// runs its own copy of the machine (state_machine.h).

#include "platform/animation/animation_clip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimatorController {
public:
    struct Parameter {
        std::string name;
        bool trigger = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        bool loop = false;
        float speed = 1;
        std::vector<int> curveChannels;  // per curve of the clip: its index in channels()
    };
    struct Condition {
        int parameter = 0;
        bool value = true;  // a trigger's condition is always "set"
    };
    static constexpr int kAnyState = -1;
    struct Transition {
        int from = kAnyState;  // an any-state transition never leads to the state it starts from
        int to = 0;
        std::vector<Condition> conditions;  // all must hold
        float exitTime = 0;                 // passes of the source state played first; 0: none
        float blend = 0;                    // seconds of cross-fade
    };

    // The clip at a resource path; null, reported to the context, when it cannot be used.
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& path, LoadContext& ctx)>;

    // Reads a controller; errors go to `ctx` and refuse the controller (null).
    static std::shared_ptr<const AnimatorController> Read(const Json& description, LoadContext& ctx,
                                                          const ClipSource& clips);

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    // Everything any state's clip animates, each once.
    const std::vector<AnimatedChannel>& channels() const { return channels_; }

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    class Builder;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<AnimatedChannel> channels_;
    int defaultState_ = 0;
};

}  // namespace engine
