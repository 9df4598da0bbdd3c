#pragma once
// One animator's run of a controller: the parameter values, the state being
// played and how far, and the cross-fade from the state before it. Each step
// takes at most one transition, then plays on; the pose is every channel of
// the controller, channels a state's clip leaves alone at their rest value.
//
// A trigger stays set until a transition that names it is taken; that
// transition consumes it. Events come only from the state being entered,
// once per pass of its clip, however long the step.

#include "platform/animation/animator_controller.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class AnimatorStateMachine {
public:
    // `rest`: a value for every channel of the controller.
    AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller, std::vector<AnimValue> rest);

    const AnimatorController& controller() const { return *controller_; }

    // Parameters by index in the controller; bools and triggers alike.
    bool Get(int parameter) const { return values_[parameter] != 0; }
    void Set(int parameter, bool value) { values_[parameter] = value; }

    // Plays `seconds`; appends the events passed on the way to `events`.
    void Step(float seconds, std::vector<const AnimationEvent*>& events);
    // The pose after the last step (the rest pose before the first).
    const std::vector<AnimValue>& pose() const { return pose_; }

    int currentState() const { return current_.state; }
    // Passes of the current state's clip played: 0.5 is halfway through the first.
    float normalizedTime() const { return NormalizedTime(current_); }
    bool inTransition() const { return blending_; }
    // How far the cross-fade has come: 0 all the previous state, 1 all the current one.
    float blendWeight() const;

private:
    struct Playback {
        int state = 0;
        double pass = 0;     // whole passes played; a double, as a fast state may pass very many
        float time = 0;      // seconds into the current pass
        bool begun = false;  // once it has played, events at its very start are behind it
    };

    void TakeTransition();
    bool Holds(const AnimatorController::Transition& t) const;
    void Enter(int state, float blend);
    void Advance(Playback& p, float seconds, std::vector<const AnimationEvent*>* events) const;
    void Sample(const Playback& p, std::vector<AnimValue>& out) const;
    void Evaluate();
    float Length(int state) const;
    float NormalizedTime(const Playback& p) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<AnimValue> rest_;
    std::vector<char> values_;
    Playback current_;
    std::optional<Playback> from_;  // the state faded out, still playing...
    std::vector<AnimValue> frozen_;  // ...or, when a fade was cut short, the pose it had reached
    bool blending_ = false;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    std::vector<AnimValue> pose_, source_, target_;
};

}  // namespace engine
