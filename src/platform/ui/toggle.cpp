/*
 * Keeps a toggle's state, its graphic and its group in step. A state change goes through
 * Toggle::Set, which asks the group whether switching off is allowed, stores the state, has the
 * group switch the others off through their own Set, then shows the graphic and notifies.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float kFadeSeconds = 0.1f;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) group_->Register(*this);
    // isOn_ may have been loaded without passing Set, so exclusivity is enforced on joining: of
    // several that start on, the last enabled stays on.
    if (isOn_ && group_) group_->NotifyToggleOn(*this, true);
    ShowGraphic(true);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group_) group_->Unregister(*this);
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic(true);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_) group_->Unregister(*this);
    group_ = g;
    // A disabled toggle only remembers its group; OnEnable registers it later.
    if (group_ && isActiveAndEnabled()) {
        group_->Register(*this);
        if (isOn_) group_->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    const bool grouped = group_ && group_->isActiveAndEnabled() && isActiveAndEnabled();
    // The last one on in a group that must keep one on stays on.
    if (grouped && !on && !group_->allowSwitchOff()) {
        const auto others = group_->ActiveToggles();
        if (std::none_of(others.begin(), others.end(), [this](Toggle* t) { return t != this; })) return;
    }
    // Must come before NotifyToggleOn: the others may switch off only because this one already
    // counts as on.
    isOn_ = on;
    if (grouped && on) group_->NotifyToggleOn(*this, notify);
    ShowGraphic(toggleTransition_ == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic(bool instant) {
    if (graphic_) graphic_->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0 : kFadeSeconds);
}

void ToggleGroup::Register(Toggle& t) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return r.get() == &t; })) {
        toggles_.emplace_back(&t);
    }
}

void ToggleGroup::Unregister(Toggle& t) {
    // Entries whose toggle is gone are swept out along the way.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    for (Toggle* t : ActiveToggles()) {
        if (t != &on) t->Set(false, notify);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& r : toggles_) {
        if (Toggle* t = r.get(); t && t->isOn()) on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff_;
    // Without this the last toggle on would refuse to switch off; the group's own setting returns
    // afterwards.
    allowSwitchOff_ = true;
    for (Toggle* t : ActiveToggles()) t->Set(false, notify);
    allowSwitchOff_ = allowed;
}

}  // namespace engine
