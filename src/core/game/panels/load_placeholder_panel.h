#pragma once
// A level's loading screen: a loading caption while the level loads, then
// (with an interstitial, when one is due) a continue button that puts the
// waiting player in control in the in-game state and starts the level's
// music.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class LoadPlaceholder_Panel : public engine::Component {
public:
    engine::Ref<engine::Text> LoadingText;
    engine::Ref<engine::Button> Continue_Btn;
    bool nextButton = false;  // the continue button is up

    static void Reflect(engine::Fields<LoadPlaceholder_Panel>& f);

    void ShowLoadingText();
    void ShowContinueButton();
    void ContinueAction();

protected:
    void OnEnable() override;
};
