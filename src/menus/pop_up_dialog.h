#pragma once
// The two-button confirmation window ("Do you want to save?" No / Yes),
// made from its template on each show and destroyed on hide. The actions
// decide what follows; they hide the dialog themselves. It sits above every
// panel of the main canvas, and Escape or the controller's B answers with
// the first button.

#include "core/resource_container.h"
#include "menus/animation_tool.h"
#include "menus/fader.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

class PopUpDialog_Panel : public engine::Component {
public:
    engine::Ref<engine::Text> DialogText;
    engine::Ref<engine::Button> Button1;
    engine::Ref<engine::Button> Button2;
    engine::Ref<AnimationTool> Button1anim;
    engine::Ref<AnimationTool> Button2anim;

    static void Reflect(engine::Fields<PopUpDialog_Panel>& f);
};

class PopUpDialog {
public:
    PopUpDialog() = default;
    ~PopUpDialog();
    PopUpDialog(const PopUpDialog&) = delete;
    PopUpDialog& operator=(const PopUpDialog&) = delete;

    void Show(const std::string& dialogText, const std::string& buttonText1, const std::string& buttonText2,
              engine::Action action1, engine::Action action2);
    void Hide();

    // The window's component while it is shown.
    PopUpDialog_Panel* Window();

    ResourceContainer<engine::GameObject> DialogWindow{"Prefabs/Ui/PopUpDialog"};
    bool isShow = false;
    std::optional<Fader> fader;
};
