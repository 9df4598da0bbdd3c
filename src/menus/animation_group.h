#pragma once
// The content of an AnimationTool: named groups, each a sequence of
// elements played one after another. An element tweens the tool's opacity,
// the colour of the target's image, or the target's position, size, scale
// and rotation toward a marker rectangle, or just waits; it ends when all of
// its sub-actions have ended and may fire a named action as it starts and
// as it ends. Elements are plain records owned by their group.

#include "platform/math/quat.h"
#include "platform/scene/event.h"
#include "platform/scene/type_registry.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

#include <string>
#include <vector>

class AnimationTool;
class AnimationGroup;

class AnimationElement {
public:
    std::string Name;
    float Duration = 0;
    engine::Ease EaseType = engine::Ease::Linear;
    std::string StartAction;
    std::string CompleteAction;
    engine::Action onCompleteAction;
    int doAmount = 0;
    bool Fade = false;
    float FadeGoalValue = 0;
    bool Geometry = false;
    engine::Ref<engine::RectTransform> TransformGoal;
    bool Tint = false;
    engine::Color ColorGoal = engine::Color::White();
    bool Delay = false;
    float DelayTime = 0;
    engine::Tween FadeTween, LocalPosTween, SizeDeltaTween, LocalScaleTween, RotationTween, ColorTween, DelayTween;
    AnimationGroup* animationGroupParent = nullptr;

    static void Reflect(engine::Fields<AnimationElement>& f) {
        f("Name", &AnimationElement::Name)("Duration", &AnimationElement::Duration);
        f("EaseType", &AnimationElement::EaseType)("StartAction", &AnimationElement::StartAction);
        f("CompleteAction", &AnimationElement::CompleteAction)("Fade", &AnimationElement::Fade);
        f("FadeGoalValue", &AnimationElement::FadeGoalValue)("Geometry", &AnimationElement::Geometry);
        f("TransformGoal", &AnimationElement::TransformGoal)("Tint", &AnimationElement::Tint);
        f("ColorGoal", &AnimationElement::ColorGoal)("Delay", &AnimationElement::Delay);
        f("DelayTime", &AnimationElement::DelayTime);
    }

    // Starts every sub-action the element has; forced, each takes no time.
    void DoAction(AnimationGroup& group, bool forceDo);
    // Kills every running tween of the element.
    void StopAll();
    // One sub-action ended; the last one ends the element.
    void EndDo();
    void AddAction() { ++doAmount; }
    void Reset() { doAmount = 0; }
    void EndAction();
    void InvokeStartAction();
    void InvokeCompleteAction();

private:
    AnimationTool& Tool() const;
    void StartFade(AnimationTool& tool, float duration);
    void StartTint(AnimationTool& tool, float duration);
    void StartGeometry(AnimationTool& tool, bool forceDo);
    void StartDelay(AnimationTool& tool);
    // Runs `then` only while the tool this element belongs to is alive.
    engine::Action WhileAlive(engine::Action then);
};

class AnimationGroup {
public:
    std::string Name;
    bool Loop = false;
    bool ForceFirstAnimation = true;
    std::vector<AnimationElement> Animations;
    float oldFade = 1;
    engine::Vec3 oldLocalPosition;
    // The same place as the anchors see it: a panel's element is captured as
    // it wakes, before the layout has placed its transform.
    engine::Vec2 oldAnchoredPosition;
    engine::Vec2 oldSizeDelta;
    engine::Vec3 oldLocalScale{1, 1, 1};
    engine::Quat oldRotation;
    AnimationTool* animationTool = nullptr;

    static void Reflect(engine::Fields<AnimationGroup>& f) {
        f("Name", &AnimationGroup::Name)("Loop", &AnimationGroup::Loop);
        f("ForceFirstAnimation", &AnimationGroup::ForceFirstAnimation)("Animations", &AnimationGroup::Animations);
    }

    // Remembers the owner and the target's state as it is now.
    void Init(AnimationTool& animationToolParent);
    // From the remembered state, the first element on (the last, reversed).
    void StartAnimation(bool reverse);
    // Jumps to the end state of the elements of that name.
    void EnableAnimationElementState(const std::string& name);
    void StopAnimations();
    void RestoreOldPosition();

private:
    engine::Action Continuation(size_t next, bool forced);
};
