#pragma once
// The dimmed backdrop behind every menu; it fades in when shown.

#include "menus/menu_panel.h"

class MenuBackground_Panel : public MenuPanel {
public:
    static void Reflect(engine::Fields<MenuBackground_Panel>&) {}

protected:
    void OnEnable() override { FadeIn(); }
};
