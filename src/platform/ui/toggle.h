#pragma once
// An on/off control: a click flips it, and its graphic (a check mark) shows
// while it is on. Toggles of one ToggleGroup are exclusive: turning one on
// turns the others off, and unless the group allows switching off, the one
// that is on stays on when clicked.

#include "platform/ui/selectable.h"
#include "platform/ui/value_event.h"

#include <vector>

namespace engine {

class ToggleGroup;

enum class ToggleTransition { None, Fade };

template <>
struct EnumNames<ToggleTransition> {
    static constexpr std::pair<ToggleTransition, const char*> values[] = {{ToggleTransition::None, "None"},
                                                                          {ToggleTransition::Fade, "Fade"}};
};

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    // Raised with the new state whenever it changes, except through SetIsOnWithoutNotify.
    ValueEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);
    ToggleTransition toggleTransition() const { return toggleTransition_; }
    void SetToggleTransition(ToggleTransition t) { toggleTransition_ = t; }

    void OnPointerClick(PointerEventData& e) override;

    static void Reflect(Fields<Toggle>& f) {
        Selectable::Reflect(f);
        f("isOn", &Toggle::isOn_)("graphic", &Toggle::graphic_)("group", &Toggle::group_);
        f("toggleTransition", &Toggle::toggleTransition_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic(bool instant);

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
};

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    static void Reflect(Fields<ToggleGroup>& f) { f("allowSwitchOff", &ToggleGroup::allowSwitchOff_); }

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle& on, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;  // enabled members
};

}  // namespace engine
