#pragma once
// The language menu: the seven languages, the current one marked in the
// selected colour. On the very first start it shows Select (confirm and go
// on to the main menu); later it shows Back instead.

#include "menus/menu_panel.h"
#include "platform/math/vec.h"

#include <string>

class SwitchMenuSelector;
namespace engine {
class Button;
}

class LanguagePanel : public MenuPanel {
public:
    engine::Ref<engine::Button> English;
    engine::Ref<engine::Button> German;
    engine::Ref<engine::Button> Japan;
    engine::Ref<engine::Button> Russian;
    engine::Ref<engine::Button> China;
    engine::Ref<engine::Button> Espan;
    engine::Ref<engine::Button> Portugal;
    engine::Ref<engine::GameObject> BackButtonObject;
    engine::Ref<engine::Button> SelectButton;
    engine::Ref<AnimationTool> SelectButtonAnim;
    engine::Ref<SwitchMenuSelector> menuSelector;
    engine::Color SelectedColor{1, 0.92f, 0.016f, 1};

    static void Reflect(engine::Fields<LanguagePanel>& f);

    // The button of a language name ("Port" is Portugal), or null.
    engine::Button* ButtonFor(const std::string& languageName) const;
    void UpdateCurrentLangSelection();

protected:
    void OnEnable() override;
};
