/*
 * Turns a controller's JSON into the index-based form the state machine runs. Reading goes in two
 * stages: the field codecs fill plain structs that still hold names, then Builder resolves those
 * names against the lists it is filling. Parameters and States must run before Transitions, which
 * looks up both. Errors are gathered in the context while the building goes on, so one read can
 * report several; the controller is dropped at the end if there were any.
 */
#include "platform/animation/animator_controller.h"

#include "platform/scene/type_registry.h"

#include <algorithm>

namespace engine {
namespace {

// "when": {"RUN": true, "Hit": true}, in the file's order.
struct Conditions {
    std::vector<std::pair<std::string, bool>> items;
};

}  // namespace

// Needed because the keys are parameter names chosen by the content, which a fixed list of
// reflected fields cannot describe.
template <>
struct FieldCodec<Conditions> {
    static void Read(Conditions& v, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Fail("expected {\"parameter\": true or false, ...}");
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Held for this pass of the loop, so an error in the value is placed under its
            // parameter's name.
            auto at = ctx.Enter(it.key());
            bool value = true;
            FieldCodec<bool>::Read(value, it.value(), ctx);
            v.items.emplace_back(it.key(), value);
        }
    }
};

namespace {

struct StateFile {
    std::string name;
    std::string clip;  // "" plays nothing: the rest pose
    bool loop = false;
    float speed = 1;
    static void Reflect(Fields<StateFile>& f) {
        f("name", &StateFile::name)("clip", &StateFile::clip)("loop", &StateFile::loop)("speed", &StateFile::speed);
    }
};

struct TransitionFile {
    std::string from;
    std::string to;
    Conditions when;
    float exitTime = 0;
    float blend = 0;
    static void Reflect(Fields<TransitionFile>& f) {
        f("from", &TransitionFile::from)("to", &TransitionFile::to)("when", &TransitionFile::when);
        f("exitTime", &TransitionFile::exitTime)("blend", &TransitionFile::blend);
    }
};

struct ControllerFile {
    std::vector<std::string> bools;
    std::vector<std::string> triggers;
    std::string defaultState;  // "": the first state
    std::vector<StateFile> states;
    std::vector<TransitionFile> transitions;
    static void Reflect(Fields<ControllerFile>& f) {
        f("bools", &ControllerFile::bools)("triggers", &ControllerFile::triggers);
        f("defaultState", &ControllerFile::defaultState)("states", &ControllerFile::states);
        f("transitions", &ControllerFile::transitions);
    }
};

std::string Item(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

}  // namespace

// Turns the file's names into indices, reporting each name that leads nowhere.
class AnimatorController::Builder {
public:
    Builder(AnimatorController& out, LoadContext& ctx) : out_(out), ctx_(ctx) {}

    void Parameters(const ControllerFile& file) {
        // Both lists go into one index space, bools first: with two bools and one trigger, the
        // trigger is parameter 2. FindParameter searches what was added so far, so a name in both
        // lists counts as a duplicate.
        auto add = [&](const std::vector<std::string>& names, const char* list, bool trigger) {
            for (size_t i = 0; i < names.size(); ++i) {
                auto at = ctx_.Enter(Item(list, i));
                if (names[i].empty()) ctx_.Fail("a parameter needs a name");
                else if (out_.FindParameter(names[i]) >= 0) ctx_.Fail("parameter '" + names[i] + "' is declared twice");
                else out_.parameters_.push_back({names[i], trigger});
            }
        };
        add(file.bools, "bools", false);
        add(file.triggers, "triggers", true);
    }

    void States(const ControllerFile& file, const ClipSource& clips) {
        if (file.states.empty()) {
            ctx_.Fail("a controller needs at least one state");
            return;
        }
        for (size_t i = 0; i < file.states.size(); ++i) {
            const StateFile& s = file.states[i];
            auto at = ctx_.Enter(Item("states", i));
            // A bad name does not stop the state from being added, so the rest of it is still
            // checked and its index stays its place in the file.
            if (s.name.empty()) ctx_.Fail("a state needs a name");
            else if (out_.FindState(s.name) >= 0) ctx_.Fail("state '" + s.name + "' is declared twice");
            // A speed of 0 passes and holds the clip at its start.
            RequireTime(s.speed, "speed");
            State state{s.name, nullptr, s.loop, s.speed, {}};
            if (!s.clip.empty()) {
                auto clipAt = ctx_.Enter("clip");
                // Null when the clip cannot be used; the source has then reported it to ctx_, so
                // the controller is refused at the end.
                state.clip = clips(s.clip, ctx_);
            }
            if (state.clip) BindChannels(state);
            out_.states_.push_back(std::move(state));
        }
        // Resolved after the loop, since the name may belong to any state; when it is empty,
        // defaultState_ stays 0, the first state.
        if (!file.defaultState.empty()) {
            auto at = ctx_.Enter("defaultState");
            out_.defaultState_ = StateIndex(file.defaultState);
        }
    }

    void Transitions(const ControllerFile& file) {
        for (size_t i = 0; i < file.transitions.size(); ++i) {
            const TransitionFile& t = file.transitions[i];
            auto at = ctx_.Enter(Item("transitions", i));
            Transition out;
            {
                // Each block ends its Enter before the next begins, so an error names only the
                // field it belongs to.
                auto from = ctx_.Enter("from");
                out.from = t.from == "*" ? kAnyState : StateIndex(t.from);
            }
            {
                auto to = ctx_.Enter("to");
                out.to = StateIndex(t.to);
            }
            {
                auto when = ctx_.Enter("when");
                for (auto& [name, value] : t.when.items) {
                    int p = out_.FindParameter(name);
                    if (p < 0) ctx_.Fail("no parameter '" + name + "'");
                    else if (out_.parameters_[p].trigger && !value) ctx_.Fail("trigger '" + name + "' can only be true");
                    else out.conditions.push_back({p, value});
                }
            }
            RequireTime(t.exitTime, "exitTime");
            RequireTime(t.blend, "blend");
            out.exitTime = t.exitTime;
            out.blend = t.blend;
            out_.transitions_.push_back(std::move(out));
        }
    }

private:
    void RequireTime(float value, const char* field) {
        auto at = ctx_.Enter(field);
        if (!IsValidTime(value)) ctx_.Fail("expected 0 or more");
    }

    int StateIndex(const std::string& name) {
        int s = out_.FindState(name);
        if (s < 0) ctx_.Fail(name.empty() ? "expected a state name" : "no state '" + name + "'");
        // An unknown name gives 0 to keep the index from being negative; the error just recorded
        // refuses the controller anyway.
        return std::max(s, 0);
    }

    void BindChannels(State& state) {
        // Channels are shared between states. If one clip moves A and B and the next B and C,
        // channels_ becomes A, B, C and the states get {0, 1} and {1, 2}.
        for (const AnimationCurve& curve : state.clip->curves()) {
            auto& channels = out_.channels_;
            auto it = std::find(channels.begin(), channels.end(), curve.channel);
            // insert returns the new element's place; the old iterator may be invalid once the
            // vector grows.
            if (it == channels.end()) it = channels.insert(channels.end(), curve.channel);
            state.curveChannels.push_back(static_cast<int>(it - channels.begin()));
        }
    }

    AnimatorController& out_;
    LoadContext& ctx_;
};

std::shared_ptr<const AnimatorController> AnimatorController::Read(const Json& description, LoadContext& ctx,
                                                                   const ClipSource& clips) {
    // The context may already hold errors, so only a change in the count refuses this controller.
    const int errorsBefore = ctx.errors();
    ControllerFile file;
    FieldCodec<ControllerFile>::Read(file, description, ctx);
    // Stops before building, as values that failed to decode could cause misleading follow-on
    // errors.
    if (ctx.errors() != errorsBefore) return nullptr;

    auto controller = std::make_shared<AnimatorController>();
    Builder build(*controller, ctx);
    build.Parameters(file);
    build.States(file, clips);
    build.Transitions(file);
    if (ctx.errors() != errorsBefore) return nullptr;
    return controller;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
