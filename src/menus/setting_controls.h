#pragma once
// Small helpers of the panels whose controls change settings.

#include "persistence/settings_element.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <string>

namespace setting_controls {

// The button a value label sits on ("ON" on its switch), or null.
inline engine::Button* ButtonOf(const engine::Ref<engine::Text>& label) {
    if (!label) return nullptr;
    engine::Transform* parent = label->transform().parent();
    return parent ? parent->gameObject().GetComponent<engine::Button>() : nullptr;
}

inline void Flip(SettingsElement<bool>& setting) { setting.SetValue(!setting.Value()); }

inline void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Moves the slider without raising its handlers.
inline void Show(const engine::Ref<engine::Slider>& slider, float value) {
    if (slider) slider->SetValueWithoutNotify(value);
}

template <class Panel>
void OnClick(Panel* panel, engine::Button* button, void (Panel::*handler)()) {
    if (button) button->onClick.Add(panel, handler);
}

template <class Panel>
void OnSlide(Panel* panel, engine::Slider* slider, void (Panel::*handler)(float)) {
    if (slider) slider->onValueChanged.Add(panel, handler);
}

}  // namespace setting_controls
