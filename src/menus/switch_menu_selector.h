#pragma once
// Walks a highlight through a panel's buttons and sliders, for keys and
// controllers. Each entry has a highlight object shown while it is current;
// entries whose control is inactive or disabled are skipped. While it is
// enabled, the current slider steps up or down as long as a step flag is on
// (held arrows).

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Selectable;
class Slider;
}  // namespace engine

class SwitchMenuSelector : public engine::Component {
public:
    struct SwitchButton {
        enum class Mode { Button = 0, Slider = 1 };

        std::string Name;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::GameObject> HighlightObject;
        int Position = 0;
        float addValue = 1;
        Mode CurrentMode = Mode::Button;

        static void Reflect(engine::Fields<SwitchButton>& f);

        void Enable();
        void Disable();
        // Its button or its slider, by mode; null for any other mode.
        engine::Selectable* Control() const;
        // Its control is there, active and enabled.
        bool Usable() const;
    };

    std::vector<SwitchButton> MenuButtons;
    int CurrentButton = 0;
    float WaitTimeAddValue = 0.1f;
    bool AddValueEnable = false;
    bool MinusValueEnable = false;

    static void Reflect(engine::Fields<SwitchMenuSelector>& f) {
        f("MenuButtons", &SwitchMenuSelector::MenuButtons)("CurrentButton", &SwitchMenuSelector::CurrentButton);
        f("WaitTimeAddValue", &SwitchMenuSelector::WaitTimeAddValue);
        f("AddValueEnable", &SwitchMenuSelector::AddValueEnable)("MinusValueEnable", &SwitchMenuSelector::MinusValueEnable);
    }

    void NextButton();
    void PreviousButton();
    void SortByPosition();
    // The current entry, or null when there is none.
    SwitchButton* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Move(int step);
    engine::Routine Stepping();
};
