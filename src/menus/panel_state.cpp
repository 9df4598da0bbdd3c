/*
 * Drives the panel side of a menu state: showing and hiding the container's object, wiring
 * buttons, and chaining sound, press and hide animations before a switch. A click typically runs
 * UiSelect, then PressThen, then HideThen, whose last step enables another state; the state
 * manager then calls OnExit, which hides the panel.
 */
#include "menus/panel_state.h"

#include "core/game_root.h"
#include "menus/animation_tool.h"
#include "menus/menu_panel.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "presentation/audio_manager.h"
#include "presentation/language_manager.h"

// A panel kept from an earlier visit may lie under others, so it is moved to the last sibling,
// which draws on top.
void PanelState::ShowPanel() {
    GameRoot* root = GameRoot::Instance().get();
    engine::Transform* canvas = root && root->MainCanvas ? &root->MainCanvas->transform() : nullptr;
    if (!canvas) engine::log::Error("> {}: no main canvas to show it on", panel.path);
    panel.Show(canvas);
    if (panel.SpawnedObject) panel.SpawnedObject->transform().SetAsLastSibling();
    else engine::log::Error("> no menu panel at {}", panel.path);
}

// The callback is what lets the state manager mark this state hidden, so it must run before the
// state can be enabled again.
void PanelState::OnExit(engine::Action callback) {
    panel.Hide();
    if (callback) callback();
}

namespace {
// The owner of every listener a menu state adds.
constexpr char kStates = 0;
}  // namespace

// The address of kStates is the owner key shared by all menu states. Removing by that key first
// keeps repeated visits to a kept panel from stacking listeners.
void PanelState::Bind(engine::Button* button, engine::Action action) {
    if (!button) return;
    button->onClick.RemoveAll(&kStates);
    button->onClick.Add(&kStates, std::move(action));
}

// A missing manager and a lookup that throws both end in the logged fallback.
std::string PanelState::Word(const std::string& key) {
    LanguageManager* language = LanguageManager::Instance().get();
    try {
        if (language) return language->GetWord(key);
    } catch (const std::exception&) {
    }
    engine::log::Error(">> {} not found in lang file", key);
    return key;
}

void PanelState::UiSelect() {
    if (AudioManager* audio = AudioManager::Instance().get()) audio->PlaySound("UiSelect", {}, 2, false);
}

// Without a tool or a "Press" group no "Complete" would ever come, so `then` runs at once.
void PanelState::PressThen(AnimationTool* anim, engine::Action then) {
    if (!anim || !anim->HasGroup("Press")) {
        then();
        return;
    }
    anim->PlayAnimationGroup("Press")->SubscribeToAction("Complete", std::move(then));
}

// With no panel there is nothing to animate, and running `then` directly keeps the switch from
// stalling.
void PanelState::HideThen(engine::Action then) {
    MenuPanel* p = PanelComponent<MenuPanel>();
    if (!p) {
        then();
        return;
    }
    p->PlayHideAnimations(std::move(then));
}
