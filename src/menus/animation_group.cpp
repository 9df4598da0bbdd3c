/*
 * Plays a group's elements as a chain of callbacks. StartAnimation stops what is running, restores
 * the state Init recorded, links the elements through onCompleteAction and starts the first.
 * DoAction launches an element's sub-actions, which raise doAmount as they start and lower it
 * through EndDo as they finish; when none is left, EndAction calls the link to the next element.
 * Elements reach the tool through their parent group, so Init or DoAction must have set that
 * pointer before Tool() is used.
 */
#include "menus/animation_group.h"

#include "menus/animation_tool.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

#include <memory>

// --- elements ---------------------------------------------------------------------

AnimationTool& AnimationElement::Tool() const { return *animationGroupParent->animationTool; }

// The wrapped callbacks hold a bare pointer to the element, so the reference to the tool is tested
// before anything touches it.
engine::Action AnimationElement::WhileAlive(engine::Action then) {
    engine::Ref<AnimationTool> tool(&Tool());
    return [tool, then = std::move(then)] {
        if (tool) then();
    };
}

void AnimationElement::DoAction(AnimationGroup& group, bool forceDo) {
    animationGroupParent = &group;
    AnimationTool& tool = Tool();
    InvokeStartAction();
    const float duration = forceDo ? 0 : Duration;
    if (Fade) StartFade(tool, duration);
    if (Tint) StartTint(tool, duration);
    if (Geometry) StartGeometry(tool, forceDo);
    if (Delay) StartDelay(tool);
    // Read after StartFade and before Show(). A fade without duration has already set its goal by
    // now, so the goal is what gets put back below; a timed one puts back the opacity it starts
    // from.
    const float fadeFrom = tool.CanvasGroupTarget ? tool.CanvasGroupTarget->alpha() : 1;
    tool.Show();
    // A fade runs from where the group stood when it was started, not from
    // the full opacity Show() just gave a hidden tool: no flash before a fade-in.
    if (Fade && tool.CanvasGroupTarget) tool.CanvasGroupTarget->SetAlpha(fadeFrom);
}

void AnimationElement::StartFade(AnimationTool& tool, float duration) {
    // Counted before the target is checked, so the EndDo of the failing branch has a count to take
    // away.
    AddAction();
    engine::Ref<engine::CanvasGroup> group = tool.CanvasGroupTarget;
    if (!group) {
        engine::log::Error("> AnimationTool '{}': a fade without a group target", tool.gameObject().name());
        EndDo();
        return;
    }
    const float from = group->alpha(), to = FadeGoalValue;
    if (duration <= 0) group->SetAlpha(to);
    // The tween runs a progress value from 0 to 1, and the opacity is worked out from the start
    // captured above: from 0.2 to a goal of 1, progress 0.5 gives 0.6.
    FadeTween = engine::Tweens::Float(
                    group, [] { return 0.f; }, [group, from, to](float k) { group->SetAlpha(from + (to - from) * k); },
                    1, duration)
                    .SetEase(EaseType)
                    .OnComplete(WhileAlive([this] { EndDo(); }));
}

void AnimationElement::StartTint(AnimationTool& tool, float duration) {
    AddAction();
    engine::Ref<engine::Image> image =
        tool.RectTarget ? tool.RectTarget->gameObject().GetComponent<engine::Image>() : nullptr;
    if (!image) {
        engine::log::Error("> AnimationTool '{}': a colour change without an image", tool.gameObject().name());
        EndDo();
        return;
    }
    ColorTween = engine::Tweens::ColorTo(
                     image, [image] { return image->color(); }, [image](engine::Color c) { image->SetColor(c); },
                     ColorGoal, duration)
                     .SetEase(EaseType)
                     .OnComplete(WhileAlive([this] { EndDo(); }));
}

void AnimationElement::StartGeometry(AnimationTool& tool, bool forceDo) {
    engine::RectTransform* target = tool.RectTarget.get();
    if (!target || !TransformGoal) {
        engine::log::Error("> AnimationTool '{}': a move without a target or a goal", tool.gameObject().name());
        return;
    }
    engine::Transform& t = target->gameObject().transform();
    const engine::Transform& goal = TransformGoal->gameObject().transform();
    const engine::Vec2 sizeGoal = TransformGoal->sizeDelta();
    if (forceDo) {
        // Set at once; the element ends once, after all four, if nothing else runs.
        doAmount += 4;
        t.SetLocalPosition(goal.localPosition());
        target->SetSizeDelta(sizeGoal);
        t.SetLocalScale(goal.localScale());
        t.SetRotation(goal.localRotation());
        // Three of the four counts are removed by hand and EndDo takes the last. With a fade still
        // running the count goes 1, 5, 2, 1 and the element waits for it; with nothing else it
        // goes 4, 1, 0 and ends.
        doAmount -= 3;
        EndDo();
        return;
    }
    // Shared by the four tweens below. Each adds its own count, so the element waits for the
    // slowest of all its sub-actions.
    const engine::Action done = WhileAlive([this] { EndDo(); });
    AddAction();
    LocalPosTween = engine::Tweens::LocalMove(t, goal.localPosition(), Duration).SetEase(EaseType).OnComplete(done);
    AddAction();
    engine::Ref<engine::RectTransform> rect(target);
    const engine::Vec2 sizeFrom = target->sizeDelta();
    SizeDeltaTween = engine::Tweens::Float(
                         &target->gameObject(), [] { return 0.f; },
                         [rect, sizeFrom, sizeGoal](float k) {
                             if (rect) rect->SetSizeDelta(sizeFrom + (sizeGoal - sizeFrom) * k);
                         },
                         1, Duration)
                         .SetEase(EaseType)
                         .OnComplete(done);
    AddAction();
    LocalScaleTween = engine::Tweens::Scale(t, goal.localScale(), Duration).SetEase(EaseType).OnComplete(done);
    AddAction();
    RotationTween = engine::Tweens::Rotate(t, goal.localRotation(), Duration).SetEase(EaseType).OnComplete(done);
}

void AnimationElement::StartDelay(AnimationTool& tool) {
    AddAction();
    // A tween rather than a routine, so stopping the group stops the wait too
    // and a stale wait never ends a restarted element early.
    DelayTween = engine::Tweens::Delay(&tool, DelayTime).OnComplete(WhileAlive([this] { EndDo(); }));
}

void AnimationElement::StopAll() {
    for (engine::Tween* t :
         {&FadeTween, &LocalPosTween, &SizeDeltaTween, &LocalScaleTween, &RotationTween, &ColorTween, &DelayTween}) {
        t->Kill();
    }
}

void AnimationElement::EndDo() {
    if (--doAmount <= 0) EndAction();
}

void AnimationElement::EndAction() {
    // Marked hidden, opacity untouched: the next element's start shows it again.
    Tool().show = false;
    // The completion name is set before the next element starts, so it comes ahead of that
    // element's start name.
    InvokeCompleteAction();
    if (onCompleteAction) {
        // Called through a copy, which stays whole even if the call leads to this element's
        // onCompleteAction being cleared or replaced.
        engine::Action next = onCompleteAction;
        next();
    }
}

void AnimationElement::InvokeStartAction() {
    if (!StartAction.empty()) Tool().SetCurrentActionName(StartAction);
}

void AnimationElement::InvokeCompleteAction() {
    if (!CompleteAction.empty()) Tool().SetCurrentActionName(CompleteAction);
}

// --- groups -----------------------------------------------------------------------

void AnimationGroup::Init(AnimationTool& owner) {
    animationTool = &owner;
    // Elements point back to this group, and Continuation captures it too, so the group must stay
    // at the same address while it is in use.
    for (AnimationElement& e : Animations) e.animationGroupParent = this;
    if (owner.CanvasGroupTarget) oldFade = owner.CanvasGroupTarget->alpha();
    if (engine::RectTransform* rect = owner.RectTarget.get()) {
        const engine::Transform& t = rect->gameObject().transform();
        oldLocalPosition = t.localPosition();
        oldAnchoredPosition = rect->anchoredPosition();
        oldSizeDelta = rect->sizeDelta();
        oldLocalScale = t.localScale();
        oldRotation = t.rotation();
    }
}

void AnimationGroup::RestoreOldPosition() {
    // Before Init there is no remembered state to go back to.
    if (!animationTool) return;
    if (animationTool->CanvasGroupTarget) animationTool->CanvasGroupTarget->SetAlpha(oldFade);
    if (engine::RectTransform* rect = animationTool->RectTarget.get()) {
        engine::Transform& t = rect->gameObject().transform();
        // Only the depth comes from the remembered local position; x and y are left to the
        // anchored position set next.
        t.SetLocalPosition({t.localPosition().x, t.localPosition().y, oldLocalPosition.z});
        rect->SetAnchoredPosition(oldAnchoredPosition);
        rect->SetSizeDelta(oldSizeDelta);
        t.SetLocalScale(oldLocalScale);
        t.SetRotation(oldRotation);
    }
}

void AnimationGroup::StopAnimations() {
    if (animationTool && animationTool->RectTarget) engine::Tweens::Kill(&animationTool->RectTarget->gameObject());
    for (AnimationElement& e : Animations) {
        e.doAmount = 0;
        // The link is dropped before the tweens are killed, so a completion arriving during the
        // stop cannot start another element.
        e.onCompleteAction = nullptr;
        e.StopAll();
    }
}

engine::Action AnimationGroup::Continuation(size_t next, bool forced) {
    // Looks the element up by index when called, so the index must still be within Animations at
    // that time.
    return [this, next, forced] { Animations[next].DoAction(*this, forced); };
}

void AnimationGroup::StartAnimation(bool reverse) {
    StopAnimations();
    RestoreOldPosition();
    if (Animations.empty()) {
        engine::log::Error("> Animations count is empty");
        return;
    }
    // The check for an empty list has to come first, as size() - 1 would wrap around at zero.
    const size_t last = Animations.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        // For three elements the links are 0 to 1 and 1 to 2, or reversed 2 to 1 and 1 to 0. The
        // end element gets a link only when looping, back to 0 or, reversed, to 2. In reverse,
        // index 0 is the end, so i - 1 does not wrap.
        const bool end = reverse ? i == 0 : i == last;
        if (!end) Animations[i].onCompleteAction = Continuation(reverse ? i - 1 : i + 1, false);
        else if (Loop) Animations[i].onCompleteAction = Continuation(reverse ? last : 0, ForceFirstAnimation);
    }
    Animations[reverse ? last : 0].DoAction(*this, ForceFirstAnimation);
}

void AnimationGroup::EnableAnimationElementState(const std::string& name) {
    // Also removes the links, so a forced element does not set off the rest of the sequence.
    StopAnimations();
    for (AnimationElement& e : Animations) {
        // Elements sharing the name are applied in list order, so a later one overrides an earlier
        // one where both set the same property.
        if (e.Name == name) e.DoAction(*this, true);
    }
}
