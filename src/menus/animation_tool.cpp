/*
 * Runs the named animation groups of one UI element and the actions code attaches to their names.
 * Init prepares the groups once per enable and plays the start groups; OnDisable stops everything
 * and clears the flag, so the next enable prepares again. Playing or setting a state calls Init
 * first, so both work before the element's own OnEnable. SetCurrentActionName looks a name up in
 * the subscriptions and runs what it finds.
 */
#include "menus/animation_tool.h"

#include "platform/log/log.h"
#include "platform/scene/callback_guard.h"

void AnimationTool::Init() {
    if (init) return;
    if (EnableOnStart) Hide();
    // Subscriptions made before this point are lost. SubscribeToAction does not call Init itself,
    // so a caller has to play first and subscribe after.
    AnimationActions.clear();
    for (AnimationGroup& group : AnimationGroups) group.Init(*this);
    // Before the start groups play: their continuations may look at it.
    init = true;
    // PlayAnimationGroup calls Init again; with the flag already set that call returns at once
    // instead of recursing without end.
    if (EnableOnStart) {
        for (const std::string& name : EnableOnStartAnimations) PlayAnimationGroup(name);
    }
}

void AnimationTool::OnDisable() {
    for (AnimationGroup& group : AnimationGroups) group.StopAnimations();
    init = false;
}

AnimationGroup* AnimationTool::FindGroup(const std::string& name) {
    for (AnimationGroup& group : AnimationGroups) {
        if (group.Name == name) return &group;
    }
    return nullptr;
}

const AnimationGroup* AnimationTool::FindGroup(const std::string& name) const {
    // The cast is only there to share one search loop, which changes nothing in the tool.
    return const_cast<AnimationTool*>(this)->FindGroup(name);
}

AnimationGroup* AnimationTool::Group(const std::string& name, const char* what) {
    AnimationGroup* group = FindGroup(name);
    if (!group) engine::log::Error("> AnimationTool '{}': no group '{}' to {}", gameObject().name(), name, what);
    return group;
}

AnimationTool* AnimationTool::PlayAnimationGroup(const std::string& groupName, bool reverse) {
    // A panel may play its tools from its own OnEnable, before theirs has run.
    Init();
    if (AnimationGroup* group = Group(groupName, "play")) group->StartAnimation(reverse);
    return this;
}

AnimationTool* AnimationTool::SubscribeToAction(const std::string& actionName, engine::Action doAction) {
    AnimationActions.try_emplace(actionName, std::move(doAction));
    return this;
}

void AnimationTool::StopAnimationGroup(const std::string& groupName, const std::string&) {
    if (AnimationGroup* group = Group(groupName, "stop")) group->StopAnimations();
}

void AnimationTool::SetAnimationState(const std::string& groupName, const std::string& elementName) {
    Init();
    if (AnimationGroup* group = Group(groupName, "set")) group->EnableAnimationElementState(elementName);
}

void AnimationTool::Show() {
    // The flag starts true, so Show leaves the canvas group alone unless Hide has run before it.
    // Hide has no such check and writes its values each time.
    if (show) return;
    if (CanvasGroupTarget) {
        CanvasGroupTarget->SetAlpha(1);
        CanvasGroupTarget->SetBlocksRaycasts(true);
    }
    show = true;
}

void AnimationTool::Hide() {
    if (CanvasGroupTarget) {
        CanvasGroupTarget->SetAlpha(0);
        CanvasGroupTarget->SetBlocksRaycasts(false);
    }
    show = false;
}

void AnimationTool::SetCurrentActionName(const std::string& name) {
    if (auto it = AnimationActions.find(name); it != AnimationActions.end() && it->second) {
        // Copied: the action may subscribe or clear subscriptions while it runs.
        engine::Action action = it->second;
        engine::GuardCallback(this, "action " + name, action);
    }
    // Written after the action has run, and also when nothing is subscribed. While the action
    // runs, the field still holds the previous name.
    currentActionName = name;
}
