/*
 * Moves a highlight through a list of controls and nudges the current slider while a step flag is
 * on. CurrentButton is the shared link: Move changes it, and the stepping routine looks the entry
 * up afresh on each round, so it follows the highlight. The routine lives from OnEnable to
 * OnDisable.
 */
#include "menus/switch_menu_selector.h"

#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "presentation/audio_manager.h"

#include <algorithm>

template <>
struct engine::EnumNames<SwitchMenuSelector::SwitchButton::Mode> {
    // Stands ahead of SwitchButton::Reflect, since a specialisation must be declared before any
    // use that would instantiate the primary template.
    static constexpr std::pair<SwitchMenuSelector::SwitchButton::Mode, const char*> values[] = {
        {SwitchMenuSelector::SwitchButton::Mode::Button, "Button"},
        {SwitchMenuSelector::SwitchButton::Mode::Slider, "Slider"}};
};

void SwitchMenuSelector::SwitchButton::Reflect(engine::Fields<SwitchButton>& f) {
    f("Name", &SwitchButton::Name)("button", &SwitchButton::button)("slider", &SwitchButton::slider);
    f("HighlightObject", &SwitchButton::HighlightObject)("Position", &SwitchButton::Position);
    f("addValue", &SwitchButton::addValue)("CurrentMode", &SwitchButton::CurrentMode);
}

void SwitchMenuSelector::SwitchButton::Enable() {
    if (HighlightObject) HighlightObject->SetActive(true);
}

void SwitchMenuSelector::SwitchButton::Disable() {
    if (HighlightObject) HighlightObject->SetActive(false);
}

engine::Selectable* SwitchMenuSelector::SwitchButton::Control() const {
    switch (CurrentMode) {
        case Mode::Button: return button.get();
        case Mode::Slider: return slider.get();
    }
    // Reached only when CurrentMode holds a number outside the enum.
    return nullptr;
}

bool SwitchMenuSelector::SwitchButton::Usable() const {
    const engine::Selectable* control = Control();
    return control && control->isActiveAndEnabled() && control->IsInteractable();
}

// The index is a reflected public field and the list may be empty, so both ends are checked. The
// pointer goes stale when MenuButtons is resized, and refers to another entry after a sort.
SwitchMenuSelector::SwitchButton* SwitchMenuSelector::Current() {
    if (CurrentButton < 0 || CurrentButton >= static_cast<int>(MenuButtons.size())) return nullptr;
    return &MenuButtons[CurrentButton];
}

void SwitchMenuSelector::OnEnable() {
    if (SwitchButton* current = Current()) current->Enable();
    StartRoutine(Stepping());
}

// OnEnable starts a new routine each time; an old one left running would step the slider twice per
// round.
void SwitchMenuSelector::OnDisable() { StopAllRoutines(); }

engine::Routine SwitchMenuSelector::Stepping() {
    while (true) {
        // Looks at the slider reference rather than the mode. With the defaults, a step of 1 every
        // 0.1 seconds, a held flag moves the value by about 10 a second.
        if (SwitchButton* current = Current(); current && current->slider) {
            engine::Slider& slider = *current->slider;
            if (AddValueEnable) slider.SetValue(slider.value() + current->addValue);
            if (MinusValueEnable) slider.SetValue(slider.value() - current->addValue);
        }
        co_await engine::WaitForSeconds(WaitTimeAddValue);
    }
}

// Goes towards the start of the list, wrapping from the first entry to the last.
void SwitchMenuSelector::NextButton() { Move(-1); }

void SwitchMenuSelector::PreviousButton() { Move(+1); }

void SwitchMenuSelector::Move(int step) {
    const int count = static_cast<int>(MenuButtons.size());
    if (count == 0) return;
    // At most once round the list: with nothing usable the highlight stays where it is.
    for (int tries = 0; tries < count; ++tries) {
        // Entries passed over as unusable were never highlighted by this walk, so only a usable
        // one is switched off.
        if (SwitchButton* current = Current(); current && current->Usable()) current->Disable();
        // Adding `count` keeps the index from going negative: with 4 entries, stepping -1 from 0
        // gives -1, then 3, and the last remainder leaves 3. Stepping +1 from 3 gives 0.
        CurrentButton = ((CurrentButton + step) % count + count) % count;
        SwitchButton& next = MenuButtons[CurrentButton];
        if (!next.Control()) return;
        if (!next.Usable()) continue;
        if (AudioManager* audio = AudioManager::Instance().get()) audio->PlaySound("Ui", {}, 2, false);
        next.Enable();
        return;
    }
}

// Entries with equal positions keep their order: A at 2, B at 1 and C at 2 become B, A, C. Sort
// before choosing an entry, because CurrentButton is an index and does not follow the one it
// pointed to.
void SwitchMenuSelector::SortByPosition() {
    std::stable_sort(MenuButtons.begin(), MenuButtons.end(),
                     [](const SwitchButton& a, const SwitchButton& b) { return a.Position < b.Position; });
}
