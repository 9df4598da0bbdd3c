/*
 * Marks the current language among the buttons and shows either Back or Select. The mark is
 * rebuilt from LanguageManager each time: all labels go white, then ButtonFor turns the current
 * language's name into the button to colour. It happens on enable and whenever the owner of the
 * panel asks after a change.
 */
#include "menus/language_panel.h"

#include "menus/select_ui_sound.h"
#include "menus/switch_menu_selector.h"
#include "persistence/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "presentation/language_manager.h"

void LanguagePanel::Reflect(engine::Fields<LanguagePanel>& f) {
    MenuPanel::Reflect(f);
    f("English", &LanguagePanel::English)("German", &LanguagePanel::German)("Japan", &LanguagePanel::Japan);
    f("Russian", &LanguagePanel::Russian)("China", &LanguagePanel::China)("Espan", &LanguagePanel::Espan);
    f("Portugal", &LanguagePanel::Portugal)("BackButtonObject", &LanguagePanel::BackButtonObject);
    f("SelectButton", &LanguagePanel::SelectButton)("SelectButtonAnim", &LanguagePanel::SelectButtonAnim);
    f("menuSelector", &LanguagePanel::menuSelector)("SelectedColor", &LanguagePanel::SelectedColor);
}

engine::Button* LanguagePanel::ButtonFor(const std::string& name) const {
    // The texts are compared with Language::Name and have to match it exactly, case included; they
    // need not equal the field names, as "Port" shows. The table points at the fields instead of
    // copying the references.
    const std::pair<const char*, const engine::Ref<engine::Button>*> names[] = {
        {"China", &China},   {"English", &English}, {"Espan", &Espan},    {"German", &German},
        {"Japan", &Japan},   {"Port", &Portugal},   {"Russian", &Russian}};
    for (auto [language, button] : names) {
        if (name == language) return button->get();
    }
    // Mark accepts null, so a language without a button simply leaves all labels white.
    return nullptr;
}

void LanguagePanel::OnEnable() {
    // Back once a language was chosen; before that, Select confirms the first choice.
    const bool chosen = Settings::Setting_FirstLangSelect.Value();
    // The two buttons get opposite values of the same flag, so just one of them is offered at a
    // time.
    if (BackButtonObject) BackButtonObject->SetActive(chosen);
    if (SelectButton) SelectButton->gameObject().SetActive(!chosen);
    MenuPanel::OnEnable();
    UpdateCurrentLangSelection();
}

namespace {

// The label's colour at rest, which the hover feedback returns to.
void Mark(engine::Button* button, engine::Color color) {
    if (!button) return;
    if (auto* label = button->GetComponentInChildren<engine::Text>()) label->SetColor(color);
    // Without this the hover feedback would put the former colour back when the pointer leaves,
    // and the mark would be lost or stay on the wrong language.
    if (auto* hover = button->GetComponent<SelectUiSound>()) hover->oldColor = color;
}

}  // namespace

void LanguagePanel::UpdateCurrentLangSelection() {
    for (engine::Button* b : {English.get(), German.get(), Japan.get(), Russian.get(), China.get(), Espan.get(),
                              Portugal.get()}) {
        // Clearing all of them first means the previously marked button need not be remembered.
        Mark(b, engine::Color::White());
    }
    const LanguageManager* languages = LanguageManager::Instance().get();
    // With no manager or no current language nothing is marked.
    const Language* current = languages ? languages->CurrentLanguage() : nullptr;
    Mark(current ? ButtonFor(current->Name) : nullptr, SelectedColor);
}
