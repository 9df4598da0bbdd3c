/*
 * Connects the options menu with the controls list, the language menu and the main menu, and leads
 * the controls and graphics menus back to the options. The settings themselves are handled by the
 * options panel.
 */
#include "menus/options_menu_state.h"

#include "menus/graphics_panel.h"
#include "menus/language_menu_state.h"
#include "menus/main_menu_state.h"
#include "menus/options_panel.h"

void Options_MainMenuState::OnStart(engine::Action callback) {
    ShowPanel();
    if (OptionsPanel* p = PanelComponent<OptionsPanel>()) {
        Bind(p->BackButton.get(), [this] { BackTo<MainMenu_MainMenuState>(); });
        Bind(p->KeysMappingButton.get(), [this] { HideTo<KeysMapping_MainMenuState>(); });
        Bind(p->LanguageButton.get(), [this] { HideTo<Language_MainMenuState>(); });
        // No change of state here: the panel's own handler on this button cycles the quality.
        Bind(p->GraphicsButton.get(), [] { UiSelect(); });
    }
    if (callback) callback();
}

void KeysMapping_MainMenuState::OnStart(engine::Action callback) {
    ShowPanel();
    if (MenuPanel* p = PanelComponent<MenuPanel>()) {
        Bind(p->BackButton.get(), [this, p] {
            UiSelect();
            // The change of state is handed to PressThen along with the button's animation, rather
            // than made at once.
            PressThen(p->BackButtonAnim.get(), [this] { Go<Options_MainMenuState>(); });
        });
    }
    if (callback) callback();
}

void Graphics_MainMenuState::OnStart(engine::Action callback) {
    ShowPanel();
    if (GraphicsPanel* p = PanelComponent<GraphicsPanel>()) {
        Bind(p->BackButton.get(), [this] { Go<Options_MainMenuState>(); });
    }
    if (callback) callback();
}
