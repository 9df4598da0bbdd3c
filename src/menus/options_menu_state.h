#pragma once
// The options menu and the two menus behind it: the controls list and the
// graphics menu (reached only from code: the options' quality button cycles
// the quality in place).

#include "menus/panel_state.h"

class Options_MainMenuState : public PanelState {
public:
    Options_MainMenuState() : PanelState("Prefabs/Ui/MainMenuPanels/OptionsMenu_Panel") {}
    void OnStart(engine::Action callback) override;
};

class KeysMapping_MainMenuState : public PanelState {
public:
    KeysMapping_MainMenuState() : PanelState("Prefabs/Ui/MainMenuPanels/ControlsMenu_Panel") {}
    void OnStart(engine::Action callback) override;
};

class Graphics_MainMenuState : public PanelState {
public:
    Graphics_MainMenuState() : PanelState("Prefabs/Ui/MainMenuPanels/GraphicsMenu_Panel") {}
    void OnStart(engine::Action callback) override;
};
