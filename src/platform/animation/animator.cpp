/*
 * Connects the animation system, a controller's state machine and the scene objects it poses. The
 * controller loads on first use, whether that is a parameter call, a query or the first Advance.
 * Each Advance steps the machine, writes its pose through the binding and then delivers the events
 * the step collected. Receivers may disable, destroy or re-point this animator, which is why
 * delivery comes last and works on local copies.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animation_system.h"
#include "platform/log/log.h"
#include "platform/scene/callback_guard.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace engine {

void Animator::OnEnable() { InstallAnimation(world())->Track(this); }
void Animator::OnDisable() { InstallAnimation(world())->Untrack(this); }

void Animator::SetController(std::string path) {
    controller = std::move(path);
    running_.reset();
    loaded_ = false;
}

AnimatorStateMachine* Animator::Machine() {
    if (!loaded_) {
        // Set before the attempt, so a controller that fails is not tried again each frame;
        // SetController clears it.
        loaded_ = true;
        if (!controller.empty()) {
            if (auto c = InstallAnimation(world())->library().Controller(controller, gameObject().name())) {
                PoseBinding binding(gameObject(), c->channels(), controller);
                // Rest values are in channel order, like the binding's targets, so one index
                // serves both the machine's pose and the binding.
                std::vector<AnimValue> rest = binding.restPose();
                running_.emplace(Running{std::move(binding), AnimatorStateMachine(std::move(c), std::move(rest))});
            }
        }
    }
    return running_ ? &running_->machine : nullptr;
}

void Animator::Report(const std::string& message) {
    if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
    reported_.push_back(message);
    log::Error("Animator on '{}': {}", gameObject().name(), message);
}

int Animator::Parameter(std::string_view name, bool trigger) {
    AnimatorStateMachine* m = Machine();
    if (!m) return -1;
    const int p = m->controller().FindParameter(name);
    if (p < 0) {
        Report("no parameter '" + std::string(name) + "' in " + controller);
        return -1;
    }
    // A mismatch means the parameter is of the opposite kind, so asking for a trigger here reports
    // a bool.
    if (m->controller().parameters()[p].trigger != trigger) {
        Report(fmt::format("'{}' is a {} in {}", name, trigger ? "bool" : "trigger", controller));
        return -1;
    }
    return p;
}

void Animator::SetBool(std::string_view name, bool value) {
    // An index of 0 or more implies a machine, so running_ holds a value here.
    if (int p = Parameter(name, false); p >= 0) running_->machine.Set(p, value);
}

bool Animator::GetBool(std::string_view name) {
    int p = Parameter(name, false);
    return p >= 0 && running_->machine.Get(p);
}

void Animator::SetTrigger(std::string_view name) {
    if (int p = Parameter(name, true); p >= 0) running_->machine.Set(p, true);
}

void Animator::ResetTrigger(std::string_view name) {
    if (int p = Parameter(name, true); p >= 0) running_->machine.Set(p, false);
}

const std::string& Animator::currentState() {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    AnimatorStateMachine* m = Machine();
    return m ? m->controller().states()[m->currentState()].name : none;
}

bool Animator::inTransition() {
    AnimatorStateMachine* m = Machine();
    return m && m->inTransition();
}

float Animator::normalizedTime() {
    AnimatorStateMachine* m = Machine();
    return m ? m->normalizedTime() : 0;
}

void Animator::Advance(float seconds) {
    AnimatorStateMachine* m = Machine();
    if (!m) return;
    m->Step(seconds, events_);
    running_->binding.Apply(m->pose());
    // Nothing may use m after this: a receiver calling SetController destroys the machine.
    if (!events_.empty()) Deliver();
}

void Animator::Deliver() {
    // The clips stay alive in the library, so the events' pointers outlive any
    // controller change a receiver makes.
    std::vector<const AnimationEvent*> events;
    events.swap(events_);
    struct Receiver {
        Ref<Component> component;  // the receiver is valid while this is
        AnimationEventReceiver* receiver;
    };
    std::vector<Receiver> receivers;
    for (AnimationEventReceiver* r : gameObject().GetComponents<AnimationEventReceiver>()) {
        receivers.push_back({dynamic_cast<Component*>(r), r});
    }
    Ref<Animator> self(this);
    for (const AnimationEvent* e : events) {
        bool heard = false;
        for (const Receiver& r : receivers) {
            // Tested before each call, with self first because a destroyed animator cannot be
            // asked whether it is enabled; returning drops the remaining events.
            if (!self || !isActiveAndEnabled()) return;  // a receiver stopped the animator
            if (!r.component || !r.component->enabled()) continue;
            heard = true;
            GuardCallback(r.component.get(), "OnAnimationEvent", [&] { r.receiver->OnAnimationEvent(e->function); });
        }
        if (!heard) Report("nothing on the object receives the event '" + e->function + "'");
    }
}

}  // namespace engine
