/*
 * Runs timed changes of values. The functions in Tweens build a TweenCore whose begin reads the
 * start value and whose apply writes an eased one, and Add stores it in the current world's
 * TweenSystem. The returned Tween shares that core, so its setters take effect directly, and on an
 * empty handle they do nothing. Update steps the cores each frame; killing or finishing one only
 * marks it, and the end of Update removes it.
 */
#include "platform/tween/tween.h"

#include "platform/scene/callback_guard.h"

namespace engine {

using detail::TweenCore;

Tween& Tween::SetEase(Ease e) {
    if (core_) core_->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float s) {
    if (core_) core_->delay = s;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}
Tween& Tween::OnComplete(Action a) {
    if (core_) core_->onComplete = std::move(a);
    return *this;
}
Tween& Tween::SetId(const void* id) {
    if (core_) core_->id = id;
    return *this;
}

Tween& Tween::SetPaused(bool paused) {
    if (core_) core_->paused = paused;
    return *this;
}

// The finished check keeps a second Kill, or one after normal completion, from running onComplete
// again.
void Tween::Kill(bool complete) {
    if (core_ && !core_->finished) TweenSystem::Finish(*core_, complete);
}

void TweenSystem::Finish(TweenCore& c, bool callComplete) {
    // Set before any callback runs, so a Kill on this tween from inside apply or onComplete finds
    // it finished and does not re-enter.
    c.finished = true;
    if (!callComplete || !c.target) return;
    // A tween completed before its delay has passed hasn't read its start value yet, and apply
    // interpolates from it.
    if (!c.started && c.begin) c.begin();
    c.started = true;
    c.apply(1.0f);
    if (c.onComplete) GuardCallback("Tween", "onComplete", c.onComplete);
}

Tween TweenSystem::Add(std::shared_ptr<TweenCore> core) {
    // Without an id of its own a tween goes by its target's address. KillAll compares the target
    // too, so setting another id later doesn't hide the tween from a kill by target.
    if (!core->id) core->id = core->target.get();
    tweens_.push_back(core);
    return Tween(std::move(core));
}

void TweenSystem::Update(float dt) {
    const float unscaledDt = World::Current().time().unscaledDeltaTime;
    // Completions may start new tweens; they run from the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // Holding a copy of the pointer matters: a callback may add tweens and make the vector
        // reallocate, and c must stay valid until the step ends.
        auto core = tweens_[i];
        TweenCore& c = *core;
        if (c.finished || c.paused) continue;
        if (!c.target) {
            c.finished = true;  // its target is gone: the tween dies silently
            continue;
        }
        c.elapsed += c.unscaled ? unscaledDt : dt;
        if (c.elapsed < c.delay) continue;
        const bool stepped = GuardCallback("Tween", "update", [&] {
            if (!c.started) {
                c.started = true;
                if (c.begin) c.begin();
            }
            // Time past the delay counts towards progress: with delay 0.5, duration 2 and elapsed
            // 1.0, t is 0.25. A zero or negative duration completes on the first step.
            float t = c.duration > 0 ? (c.elapsed - c.delay) / c.duration : 1.0f;
            if (t >= 1.0f) {
                Finish(c, true);
            } else {
                c.apply(Evaluate(c.ease, t));
            }
        });
        // A step that GuardCallback reports as failed ends the tween, so it isn't tried again
        // every frame.
        if (!stepped) c.finished = true;
    }
    // Erasing waits until the loop is over so that indices stay valid. Tweens added by callbacks
    // in this frame are kept unless they were already killed.
    std::erase_if(tweens_, [](auto& c) { return c->finished; });
}

int TweenSystem::KillAll(const void* id, bool complete) {
    int count = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // As in Update, the copied pointer and the index stay usable if a completion callback adds
        // tweens.
        auto c = tweens_[i];
        if (!c->finished && (c->id == id || c->target.get() == id)) {
            Finish(*c, complete);
            ++count;
        }
    }
    return count;
}

TweenSystem* InstallTweens(World& world) {
    if (auto* s = world.GetSystem<TweenSystem>()) return s;
    return world.AddSystem(std::make_unique<TweenSystem>());
}

namespace Tweens {
namespace {

// Installs the system on first use, so callers can start tweens in a world that has none yet.
TweenSystem& Sys() {
    TweenSystem* s = World::Current().GetSystem<TweenSystem>();
    return s ? *s : *InstallTweens(World::Current());
}

// A tween between a start value read when it begins and `to`.
template <class V, class Lerp>
Tween Between(Ref<Object> target, std::function<V()> get, std::function<void(V)> set, V to, float duration,
              Lerp lerp) {
    auto core = std::make_shared<TweenCore>();
    // std::function copies its captures, so begin and apply share the start value through a
    // pointer; a plain captured value would leave apply with its own unset copy.
    auto from = std::make_shared<V>();
    core->target = std::move(target);
    core->duration = duration;
    core->begin = [from, get] { *from = get(); };
    core->apply = [from, set, to, lerp](float t) { set(lerp(*from, to, t)); };
    return Sys().Add(std::move(core));
}

Tween TransformTween(Transform& t, Vec3 to, float duration, Vec3 (Transform::*get)() const,
                     void (Transform::*set)(Vec3)) {
    // The lambdas keep a bare pointer to the Transform. Its game object is the tween's target,
    // which Update and Finish check before they call begin or apply.
    Transform* tp = &t;
    return Between<Vec3>(
        Ref<Object>(&t.gameObject()), [tp, get] { return (tp->*get)(); }, [tp, set](Vec3 v) { (tp->*set)(v); }, to,
        duration, [](Vec3 a, Vec3 b, float k) { return Vec3::Lerp(a, b, k); });
}

// The local flag is captured, so the start value is read in the same space that later steps write
// to.
Tween RotationTween(Transform& t, Quat to, float duration, bool local) {
    Transform* tp = &t;
    return Between<Quat>(
        Ref<Object>(&t.gameObject()), [tp, local] { return local ? tp->localRotation() : tp->rotation(); },
        [tp, local](Quat q) { local ? tp->SetLocalRotation(q) : tp->SetRotation(q); }, to, duration,
        [](Quat a, Quat b, float k) { return Quat::Slerp(a, b, k); });
}

}  // namespace

Tween Move(Transform& t, Vec3 to, float d) { return TransformTween(t, to, d, &Transform::position, &Transform::SetPosition); }
Tween LocalMove(Transform& t, Vec3 to, float d) {
    return TransformTween(t, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween Scale(Transform& t, Vec3 to, float d) {
    return TransformTween(t, to, d, &Transform::localScale, &Transform::SetLocalScale);
}
Tween Rotate(Transform& t, Quat to, float d) { return RotationTween(t, to, d, false); }
Tween LocalRotate(Transform& t, Quat to, float d) { return RotationTween(t, to, d, true); }

Tween Float(Ref<Object> target, std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return Between<float>(std::move(target), std::move(get), std::move(set), to, d,
                          [](float a, float b, float k) { return Lerp(a, b, k); });
}

Tween ColorTo(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
    return Between<Color>(std::move(target), std::move(get), std::move(set), to, d,
                          [](Color a, Color b, float k) { return Color::Lerp(a, b, k); });
}

Tween Fade(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, float alpha, float d) {
    // Only alpha moves; the colour channels are whatever they are each frame.
    return Between<float>(
        std::move(target), [get] { return get().a; },
        [get, set](float a) {
            Color c = get();
            c.a = a;
            set(c);
        },
        alpha, d, [](float a, float b, float k) { return Lerp(a, b, k); });
}

// A timer whose only effect is its onComplete. It has no begin, but it needs the empty apply
// because Finish and Update call apply without checking it. If the target goes away first,
// onComplete doesn't run.
Tween Delay(Ref<Object> target, float d) {
    auto core = std::make_shared<TweenCore>();
    core->target = std::move(target);
    core->duration = d;
    core->ease = Ease::Linear;
    core->apply = [](float) {};
    return Sys().Add(std::move(core));
}

// Returns how many unfinished tweens matched by id or target in the current world.
int Kill(const void* id, bool complete) { return Sys().KillAll(id, complete); }

}  // namespace Tweens
}  // namespace engine
