/*
 * Makes the menus known to the rest of the program in one call: component types under their string
 * names, the in-game menu key, and the two functions that open and close the menus.
 */
#include "menus/register.h"

#include "core/menu_link.h"
#include "core/registrar.h"
#include "menus/animation_tool.h"
#include "menus/custom_animation.h"
#include "menus/graphics_panel.h"
#include "menus/in_game_menu_keys.h"
#include "menus/language_panel.h"
#include "menus/main_menu_container.h"
#include "menus/main_menu_panel.h"
#include "menus/menu_background_panel.h"
#include "menus/menu_input.h"
#include "menus/new_game_panel.h"
#include "menus/options_panel.h"
#include "menus/panel_fit.h"
#include "menus/pop_up_dialog.h"
#include "menus/select_ui_sound.h"
#include "menus/slot_panels.h"
#include "menus/switch_menu_selector.h"

// Each component class needs its own line here. SlotsPanel has none because it only serves as the
// base of the load and save panels, which are registered themselves.
void RegisterMenus(Registrar& r) {
    r.Type<AnimationTool>("AnimationTool");
    // The string leaves out the NewMenu namespace, so the two names differ here.
    r.Type<NewMenu::CustomAnimation>("CustomAnimation");
    r.Type<MenuPanel>("MenuPanel");
    r.Type<MainMenuPanel>("MainMenuPanel");
    r.Type<NewGamePanel>("NewGamePanel");
    r.Type<LoadGamePanel>("LoadGamePanel");
    r.Type<SaveGamePanel>("SaveGamePanel");
    r.Type<OptionsPanel>("OptionsPanel");
    r.Type<GraphicsPanel>("GraphicsPanel");
    r.Type<LanguagePanel>("LanguagePanel");
    r.Type<MenuBackground_Panel>("MenuBackground_Panel");
    r.Type<PopUpDialog_Panel>("PopUpDialog_Panel");
    r.Type<PanelFit>("PanelFit");
    r.Type<SwitchMenuSelector>("SwitchMenuSelector");
    r.Type<SelectUiSound>("SelectUiSound");
    r.Type<MenuInput>("MenuInput");
    r.Install(InstallInGameMenuKeys);
    // Plain function pointers are handed over, so code using MenuLink need not include the menu
    // container.
    MenuLink::Install(&MainMenuContainer::OpenInGameMenu, &MainMenuContainer::CloseMenu);
}
