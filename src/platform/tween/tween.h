#pragma once
// Tweens of positions, rotations, scales, colours, opacity and any float,
// driven by game time (or unscaled time on request). A tween captures its
// start value when it starts (after its delay), dies with its target, and can
// be killed with or without jumping to its end.
//
//   Tweens::LocalMove(panel->transform(), {0, 100, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });

#include "platform/math/quat.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/tween/ease.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct TweenCore {
    Ref<Object> target;
    const void* id = nullptr;          // what KillAll(id) matches: the target by default
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;
    bool finished = false;
    bool paused = false;
    std::function<void()> begin;       // captures the start value
    std::function<void(float)> apply;  // eased progress 0..1
    Action onComplete;
};
}  // namespace detail

// A handle on a running tween; copies name the same tween.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : core_(std::move(c)) {}

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool unscaledTime);
    Tween& OnComplete(Action a);
    Tween& SetId(const void* id);
    // A paused tween keeps its place and its time until it plays again.
    Tween& SetPaused(bool paused);

    // Stops the tween; with `complete` it first jumps to the end and calls OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const { return core_ && !core_->finished; }

private:
    std::shared_ptr<detail::TweenCore> core_;
};

class TweenSystem : public System {
public:
    void Update(float dt) override;
    int Order() const override { return -10; }  // before rendering reads the values

    Tween Add(std::shared_ptr<detail::TweenCore> core);
    // Kills every tween of that target (or id); returns how many.
    int KillAll(const void* targetOrId, bool complete = false);
    size_t Count() const { return tweens_.size(); }

    static void Finish(detail::TweenCore& c, bool callComplete);

private:
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

TweenSystem* InstallTweens(World& world);

// Factories. Each needs a TweenSystem installed in the current world.
namespace Tweens {
Tween Move(Transform& t, Vec3 to, float duration);
Tween LocalMove(Transform& t, Vec3 to, float duration);
Tween Rotate(Transform& t, Quat to, float duration);
Tween LocalRotate(Transform& t, Quat to, float duration);
Tween Scale(Transform& t, Vec3 to, float duration);
// Any float through a getter and setter, kept alive by `target`.
Tween Float(Ref<Object> target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween ColorTo(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color to,
              float duration);
// Opacity: a colour tween that only moves alpha.
Tween Fade(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
           float duration);
// Nothing but a timer: calls OnComplete after `duration`.
Tween Delay(Ref<Object> target, float duration);
int Kill(const void* targetOrId, bool complete = false);
}  // namespace Tweens

}  // namespace engine
