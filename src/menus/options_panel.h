#pragma once
// The options menu: the three volumes, look sensitivity, auto-aim and its
// strength, auto-fire, mouse inversion, the gyroscope and its two strengths,
// the quality level, the frame-rate limit and the field of view. Every
// control writes its setting and takes effect at once; the labels and
// sliders are refreshed from the store after each change. The buttons that
// lead to other menus are bound by the menu state.

#include "menus/menu_panel.h"

#include <string>

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

class OptionsPanel : public MenuPanel {
public:
    engine::Ref<engine::Button> KeysMappingButton;
    engine::Ref<engine::Button> GraphicsButton;
    engine::Ref<engine::Button> LanguageButton;
    engine::Ref<engine::Slider> Slider_MasterVolume;
    engine::Ref<engine::Slider> Slider_SoundVolume;
    engine::Ref<engine::Slider> Slider_MusicVolume;
    engine::Ref<engine::Slider> Slider_Sensetivity;
    engine::Ref<engine::Button> AutoAimEnable_Button;
    engine::Ref<engine::Text> AutoAimEnable_Text;
    engine::Ref<engine::Button> AutoFireEnable_Button;
    engine::Ref<engine::Text> AutoFireEnable_Text;
    engine::Ref<engine::Text> Text_InvertMouseX;
    engine::Ref<engine::Text> Text_InvertMouseY;
    engine::Ref<engine::Text> Text_GyroscopeActive;
    engine::Ref<engine::Text> Text_Graphics;
    engine::Ref<engine::Text> Text_FpsLimit;
    engine::Ref<engine::Slider> GyroscopeHorizontalSlider;
    engine::Ref<engine::Slider> GyroscopeVerticalSlider;
    engine::Ref<engine::Slider> AutoAimSens_Slider;
    engine::Ref<engine::Text> Text_Fov;
    engine::Ref<engine::Slider> FovSlider;

    static void Reflect(engine::Fields<OptionsPanel>& f);

    void UpdateOptionsUi();

    void SliderUpdate_MasterVolume(float volume);
    void SliderUpdate_SoundVolume(float volume);
    void SliderUpdate_MusicVolume(float volume);
    void SliderUpdate_Sensetivity(float sens);
    void ButtonAction_AutoAimEnable();
    void ButtonAction_AutoFireEnable();
    void ButtonAction_InvertMouseX();
    void ButtonAction_InvertMouseY();
    void ButtonAction_GyroscopeActive();
    void ButtonAction_Graphics();
    void ButtonAction_FpsLimit();
    void GyroscopeHorizontal_UpdateAction(float value);
    void GyroscopeVertical_UpdateAction(float value);
    void AutoAimSens_UpdateAction(float value);
    void Fov_UpdateAction(float value);

    // "ON" or "OFF" in the current language.
    static std::string OnOff(bool on);
    // The player's field of view now, and stored.
    static void ApplyFov(float value);

protected:
    void Start() override;
    // Refreshed on every visit: the language may have changed meanwhile.
    void OnEnable() override;

private:
    void BindControls();
};
