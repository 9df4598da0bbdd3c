#pragma once
// A UI element's named animations, authored in its template: groups such as
// "Show", "Hide", "Press", "Left" and "Right" (see animation_group.h), and
// the named actions their elements fire ("Complete", "CompleteHide"), which
// code subscribes to in order to go on once an animation has ended. The
// first subscription under a name holds until the tool is enabled again.
//
//   tool->PlayAnimationGroup("Press")->SubscribeToAction("Complete", [this] { Leave(); });
//
// Uses the engine's UI and tweens only.

#include "menus/animation_group.h"
#include "platform/scene/component.h"
#include "platform/ui/canvas_group.h"

#include <map>

class AnimationTool : public engine::Component {
public:
    engine::Ref<engine::RectTransform> RectTarget;
    engine::Ref<engine::CanvasGroup> CanvasGroupTarget;
    bool EnableOnStart = false;
    std::vector<std::string> EnableOnStartAnimations;
    std::vector<AnimationGroup> AnimationGroups;
    std::map<std::string, engine::Action> AnimationActions;
    std::string currentActionName;
    bool init = false;
    bool show = true;

    static void Reflect(engine::Fields<AnimationTool>& f) {
        f("RectTarget", &AnimationTool::RectTarget)("CanvasGroupTarget", &AnimationTool::CanvasGroupTarget);
        f("EnableOnStart", &AnimationTool::EnableOnStart)("EnableOnStartAnimations", &AnimationTool::EnableOnStartAnimations);
        f("AnimationGroups", &AnimationTool::AnimationGroups);
    }

    // Plays the first group of that name; an unknown name is logged. Returns
    // the tool, so a subscription can follow.
    AnimationTool* PlayAnimationGroup(const std::string& groupName, bool reverse = false);
    // Keeps an existing subscription under that name; the new one is dropped.
    AnimationTool* SubscribeToAction(const std::string& actionName, engine::Action doAction);
    void StopAnimationGroup(const std::string& groupName, const std::string& elementName = "");
    void SetAnimationState(const std::string& groupName, const std::string& elementName);
    void Show();
    void Hide();
    // Runs the action subscribed under `name`, if any; a failure inside it is logged.
    void SetCurrentActionName(const std::string& name);
    // Whether a group of that name exists.
    bool HasGroup(const std::string& groupName) const { return FindGroup(groupName) != nullptr; }

    // Captures the element's state and plays the start groups; done once per enable.
    void Init();

protected:
    void OnEnable() override { Init(); }
    void OnDisable() override;

private:
    AnimationGroup* FindGroup(const std::string& name);
    const AnimationGroup* FindGroup(const std::string& name) const;
    AnimationGroup* Group(const std::string& name, const char* what);
};
