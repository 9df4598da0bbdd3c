#pragma once
// The graphics menu: depth of field, anti-aliasing, vertical sync, the
// shadow level, the resolution choice, the field of view and the
// brightness. Each control writes its setting, applies what the engine can
// (vertical sync, field of view, brightness) and refreshes the labels.

#include "menus/menu_panel.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

class GraphicsPanel : public MenuPanel {
public:
    engine::Ref<engine::Text> Text_DOF;
    engine::Ref<engine::Text> Text_Antialiasing;
    engine::Ref<engine::Text> Text_Fov;
    engine::Ref<engine::Slider> FovSlider;
    engine::Ref<engine::Text> Text_Shadows;
    engine::Ref<engine::Slider> BrightnessSlider;
    engine::Ref<engine::Text> Text_Vsync;
    engine::Ref<engine::Text> Text_Resolution;
    engine::Ref<engine::Button> ResolutionLeftButton;
    engine::Ref<engine::Button> ResolutionRightButton;

    static void Reflect(engine::Fields<GraphicsPanel>& f);

    struct Resolution {
        int width, height;
    };
    // The resolutions on offer, by index.
    static const std::vector<Resolution>& Resolutions();

    void UpdateGraphicsPanelUi();
    void DOF_ButtonAction();
    void Antialiasing_ButtonAction();
    void Vsync_ButtonAction();
    void Shadows_ButtonAction();
    void Fov_UpdateAction(float sliderFovValue);
    void Brightness_UpdateAction(float sliderBrightValue);
    void Resolution_LeftButton();
    void Resolution_RightButton();

protected:
    void Start() override;
    // A fade in, no show animations; refreshed on every visit.
    void OnEnable() override;
};
