/*
 * Runs the language menu as one state of the menu machine. OnStart shows the panel and binds its
 * buttons, Choose sets a language, and Select confirms the very first choice.
 * Setting_FirstLangSelect decides between the two paths: once it is set, choosing leaves for the
 * options by itself; until then only Select leads on.
 */
#include "menus/language_menu_state.h"

#include "menus/language_panel.h"
#include "menus/main_menu_state.h"
#include "menus/options_menu_state.h"
#include "persistence/settings.h"
#include "platform/ui/button.h"
#include "presentation/language_manager.h"

void Language_MainMenuState::OnStart(engine::Action callback) {
    // The panel has to be up before its component can be asked for. Since OnExit destroys it, the
    // buttons are bound anew on each visit.
    ShowPanel();
    if (LanguagePanel* p = PanelComponent<LanguagePanel>()) {
        // Pairs each button with the LanguageManager method it calls, so one loop binds them all;
        // a new language needs a line here.
        const std::pair<engine::Button*, void (LanguageManager::*)()> languages[] = {
            {p->English.get(), &LanguageManager::SetEng},    {p->German.get(), &LanguageManager::SetGerman},
            {p->Japan.get(), &LanguageManager::SetJapan},    {p->Russian.get(), &LanguageManager::SetRus},
            {p->China.get(), &LanguageManager::SetChina},    {p->Espan.get(), &LanguageManager::SetEspan},
            {p->Portugal.get(), &LanguageManager::SetPort}};
        for (auto [button, set] : languages) Bind(button, [this, set] { Choose(set); });
        Bind(p->BackButton.get(), [this] { BackTo<Options_MainMenuState>(); });
        Bind(p->SelectButton.get(), [this] { Select(); });
        p->UpdateCurrentLangSelection();
    }
    if (callback) callback();
}

void Language_MainMenuState::OnExit(engine::Action callback) {
    panel.Hide();
    panel.Destroy();
    // Both pointers still refer to the destroyed panel and are cleared, so that the next visit
    // does not pick it up.
    panel.SpawnedObject = nullptr;
    panel.get = nullptr;
    if (callback) callback();
}

void Language_MainMenuState::Choose(void (LanguageManager::*setLanguage)()) {
    if (LanguageManager* languages = LanguageManager::Instance().get()) (languages->*setLanguage)();
    LanguagePanel* p = PanelComponent<LanguagePanel>();
    // The mark moves even when the menu is about to close, and on the first start it is the
    // feedback that the choice was taken.
    if (p) p->UpdateCurrentLangSelection();
    // The first choice waits for Select.
    if (!Settings::Setting_FirstLangSelect.Value()) return;
    HideThen([this] { Go<Options_MainMenuState>(); });
}

void Language_MainMenuState::Select() {
    UiSelect();
    LanguagePanel* p = PanelComponent<LanguagePanel>();
    PressThen(p ? p->SelectButtonAnim.get() : nullptr, [this] {
        // Tested when the press animation ends, not at the click. If Select was pressed twice, the
        // second callback finds the flag set and does not leave the menu again.
        if (Settings::Setting_FirstLangSelect.Value()) return;
        Settings::Setting_FirstLangSelect.SetValue(true);
        HideThen([this] { Go<MainMenu_MainMenuState>(); });
    });
}
