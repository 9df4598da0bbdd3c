/*
 * Runs one animator's playback over a shared controller. Step first takes at most one transition,
 * judged on the times reached by the previous step, then advances the clips, collects the current
 * state's events and computes the pose, and only then ends a finished fade. A fade starts either
 * from a state that keeps playing (from_) or, if it interrupts another fade, from a copy of the
 * pose (frozen_).
 */
#include "platform/animation/state_machine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A long frame over a very short looping clip would otherwise fire its
// events hundreds of times; beyond this many passes in one step the rest are
// skipped silently.
constexpr int kMaxPassesPerStep = 16;

// Events with from < time <= to, or from <= time when the start is included.
void Collect(const AnimationClip& clip, float from, float to, bool fromIncluded,
             std::vector<const AnimationEvent*>& out) {
    // Relies on the events being in time order.
    for (const AnimationEvent& e : clip.events()) {
        if (e.time > to) break;
        if (e.time > from || (fromIncluded && e.time == from)) out.push_back(&e);
    }
}

}  // namespace

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller,
                                           std::vector<AnimValue> rest)
    : controller_(std::move(controller)), rest_(std::move(rest)), values_(controller_->parameters().size(), 0) {
    current_.state = controller_->defaultState();
    pose_ = rest_;
}

float AnimatorStateMachine::blendWeight() const {
    if (!blending_) return 1;
    return blendDuration_ > 0 ? std::min(1.0f, blendElapsed_ / blendDuration_) : 1.0f;
}

void AnimatorStateMachine::Step(float seconds, std::vector<const AnimationEvent*>& events) {
    TakeTransition();
    if (blending_) {
        blendElapsed_ += seconds;
        // The state being left still moves but fires no events.
        if (from_) Advance(*from_, seconds, nullptr);
    }
    Advance(current_, seconds, &events);
    Evaluate();
    if (blending_ && blendElapsed_ >= blendDuration_) {
        blending_ = false;
        from_.reset();
    }
}

void AnimatorStateMachine::TakeTransition() {
    for (const auto& t : controller_->transitions()) {
        if (!Holds(t)) continue;
        // Only the triggers of the transition taken are used up; others stay set until a later
        // transition or a reset.
        for (const auto& c : t.conditions) {
            if (controller_->parameters()[c.parameter].trigger) values_[c.parameter] = 0;
        }
        Enter(t.to, t.blend);
        return;
    }
}

bool AnimatorStateMachine::Holds(const AnimatorController::Transition& t) const {
    if (t.from == AnimatorController::kAnyState ? t.to == current_.state : t.from != current_.state) return false;
    // Passes count in clip time: 1 second into the second pass of a 2 second loop is 1.5. A clip
    // played once stops at 1.
    if (t.exitTime > 0 && NormalizedTime(current_) < t.exitTime) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const auto& c) { return (values_[c.parameter] != 0) == c.value; });
}

void AnimatorStateMachine::Enter(int state, float blend) {
    if (blend > 0) {
        // Cutting a fade short: fade on from what is on screen, not from either end.
        if (blending_) {
            frozen_ = pose_;
            from_.reset();
        } else {
            from_ = current_;
        }
        blending_ = true;
        blendElapsed_ = 0;
        blendDuration_ = blend;
    } else {
        blending_ = false;
        from_.reset();
    }
    current_ = Playback{.state = state};
}

float AnimatorStateMachine::Length(int state) const {
    const auto& clip = controller_->states()[state].clip;
    return clip ? clip->length() : 0;
}

float AnimatorStateMachine::NormalizedTime(const Playback& p) const {
    const float length = Length(p.state);
    // Without a length there is nothing to divide by: the pass counts as done once the state has
    // been stepped.
    if (length <= 0) return p.begun ? 1.0f : 0.0f;
    return static_cast<float>(p.pass + p.time / length);
}

void AnimatorStateMachine::Advance(Playback& p, float seconds, std::vector<const AnimationEvent*>* events) const {
    const auto& state = controller_->states()[p.state];
    const float length = Length(p.state);
    const bool loop = state.loop && length > 0;
    // The start is included only on a state's first step; later steps begin where the last one
    // ended, and events there have already fired.
    bool fromIncluded = !p.begun;
    p.begun = true;
    float left = seconds * state.speed;
    // Each turn plays to the end of a pass or to where the step stops. At 0.75 of a 1 second loop,
    // a 0.5 second step collects (0.75, 1], wraps, then collects [0, 0.25].
    for (int passes = 1;; ++passes) {
        const float to = p.time + left;
        if (to < length) {
            if (events && state.clip) Collect(*state.clip, p.time, to, fromIncluded, *events);
            p.time = to;
            return;
        }
        if (events && state.clip) Collect(*state.clip, p.time, length, fromIncluded, *events);
        if (!loop) {
            p.time = length;
            return;
        }
        left = to - length;
        // Skips whole passes but keeps the position: 21.25 seconds from the start of a 1 second
        // loop collect 16 passes, skip 5 and still end at pass 21, time 0.25.
        if (passes == kMaxPassesPerStep && left >= length) {
            p.pass += std::floor(static_cast<double>(left) / length);
            left = std::fmod(left, length);
        }
        ++p.pass;
        p.time = 0;
        fromIncluded = true;
    }
}

void AnimatorStateMachine::Sample(const Playback& p, std::vector<AnimValue>& out) const {
    // Starting from the rest pose means a channel this clip lacks returns to rest, gradually when
    // a fade is running.
    out = rest_;
    const auto& state = controller_->states()[p.state];
    if (!state.clip) return;
    const auto& curves = state.clip->curves();
    for (size_t i = 0; i < curves.size(); ++i) out[state.curveChannels[i]] = curves[i].Sample(p.time);
}

void AnimatorStateMachine::Evaluate() {
    if (!blending_) {
        Sample(current_, pose_);
        return;
    }
    Sample(current_, target_);
    if (from_) Sample(*from_, source_);
    const std::vector<AnimValue>& source = from_ ? source_ : frozen_;
    const float w = blendWeight();
    const auto& channels = controller_->channels();
    for (size_t i = 0; i < pose_.size(); ++i) pose_[i] = Mix(channels[i].property, source[i], target_[i], w);
}

}  // namespace engine
