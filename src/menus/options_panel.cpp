/*
 * Keeps the options controls and the stored settings in step. Start binds the handlers once, while
 * OnEnable redraws the values on each showing, since they may have changed in between. A handler
 * stores its new value, passes it to the running audio, graphics or player where needed, and then
 * calls UpdateOptionsUi, which redraws everything from the settings. The settings are thus the one
 * source of what is shown, and the panel holds no copy.
 */
#include "menus/options_panel.h"

#include "menus/panel_state.h"
#include "menus/setting_controls.h"
#include "persistence/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/player.h"
#include "presentation/audio_manager.h"
#include "presentation/graphics_manager.h"

#include <fmt/format.h>

#include <cmath>

void OptionsPanel::Reflect(engine::Fields<OptionsPanel>& f) {
    MenuPanel::Reflect(f);
    f("KeysMappingButton", &OptionsPanel::KeysMappingButton)("GraphicsButton", &OptionsPanel::GraphicsButton);
    f("LanguageButton", &OptionsPanel::LanguageButton)("Slider_MasterVolume", &OptionsPanel::Slider_MasterVolume);
    f("Slider_SoundVolume", &OptionsPanel::Slider_SoundVolume)("Slider_MusicVolume", &OptionsPanel::Slider_MusicVolume);
    f("Slider_Sensetivity", &OptionsPanel::Slider_Sensetivity)("AutoAimEnable_Button", &OptionsPanel::AutoAimEnable_Button);
    f("AutoAimEnable_Text", &OptionsPanel::AutoAimEnable_Text)("AutoFireEnable_Button", &OptionsPanel::AutoFireEnable_Button);
    f("AutoFireEnable_Text", &OptionsPanel::AutoFireEnable_Text)("Text_InvertMouseX", &OptionsPanel::Text_InvertMouseX);
    f("Text_InvertMouseY", &OptionsPanel::Text_InvertMouseY)("Text_GyroscopeActive", &OptionsPanel::Text_GyroscopeActive);
    f("Text_Graphics", &OptionsPanel::Text_Graphics)("Text_FpsLimit", &OptionsPanel::Text_FpsLimit);
    f("GyroscopeHorizontalSlider", &OptionsPanel::GyroscopeHorizontalSlider);
    f("GyroscopeVerticalSlider", &OptionsPanel::GyroscopeVerticalSlider);
    f("AutoAimSens_Slider", &OptionsPanel::AutoAimSens_Slider)("Text_Fov", &OptionsPanel::Text_Fov);
    f("FovSlider", &OptionsPanel::FovSlider);
}

using setting_controls::ButtonOf;
using setting_controls::Flip;
using setting_controls::Show;

using setting_controls::OnClick;
using setting_controls::OnSlide;

// The two words are looked up by key through PanelState::Word, so callers get the text to display
// and not the key.
std::string OptionsPanel::OnOff(bool on) { return PanelState::Word(on ? "#On" : "#Off"); }

void OptionsPanel::Start() {
    // The template has no event wiring of its own: the handlers are bound here, once.
    BindControls();
}

void OptionsPanel::OnEnable() {
    // Refreshed before the base class starts the fade, so the panel does not appear with old
    // values.
    UpdateOptionsUi();
    MenuPanel::OnEnable();
}

// Must run once per panel, which is why it hangs on Start and not on OnEnable. Some entries are
// known only by their text; ButtonOf finds the button to bind from that text.
void OptionsPanel::BindControls() {
    OnSlide(this, Slider_MasterVolume.get(), &OptionsPanel::SliderUpdate_MasterVolume);
    OnSlide(this, Slider_SoundVolume.get(), &OptionsPanel::SliderUpdate_SoundVolume);
    OnSlide(this, Slider_MusicVolume.get(), &OptionsPanel::SliderUpdate_MusicVolume);
    OnSlide(this, Slider_Sensetivity.get(), &OptionsPanel::SliderUpdate_Sensetivity);
    OnSlide(this, GyroscopeHorizontalSlider.get(), &OptionsPanel::GyroscopeHorizontal_UpdateAction);
    OnSlide(this, GyroscopeVerticalSlider.get(), &OptionsPanel::GyroscopeVertical_UpdateAction);
    OnSlide(this, AutoAimSens_Slider.get(), &OptionsPanel::AutoAimSens_UpdateAction);
    OnSlide(this, FovSlider.get(), &OptionsPanel::Fov_UpdateAction);
    OnClick(this, AutoAimEnable_Button.get(), &OptionsPanel::ButtonAction_AutoAimEnable);
    OnClick(this, AutoFireEnable_Button.get(), &OptionsPanel::ButtonAction_AutoFireEnable);
    OnClick(this, ButtonOf(Text_InvertMouseX), &OptionsPanel::ButtonAction_InvertMouseX);
    OnClick(this, ButtonOf(Text_InvertMouseY), &OptionsPanel::ButtonAction_InvertMouseY);
    OnClick(this, ButtonOf(Text_GyroscopeActive), &OptionsPanel::ButtonAction_GyroscopeActive);
    OnClick(this, GraphicsButton.get(), &OptionsPanel::ButtonAction_Graphics);
    OnClick(this, ButtonOf(Text_FpsLimit), &OptionsPanel::ButtonAction_FpsLimit);
}

// Redraws all controls, not just the changed one, so a handler need not know which labels depend
// on its setting. A new setting needs a line here as well as a handler, or its control will not
// follow the stored value.
void OptionsPanel::UpdateOptionsUi() {
    Show(Slider_MasterVolume, Settings::Setting_MasterVolume.Value());
    Show(Slider_SoundVolume, Settings::Setting_SoundVolume.Value());
    Show(Slider_MusicVolume, Settings::Setting_MusicVolume.Value());
    Show(Slider_Sensetivity, Settings::Setting_Sensentivity.Value());
    // The names cross on purpose: turning sideways is rotation about the Y axis, so the horizontal
    // slider goes with SensY and the vertical one with SensX. The two handlers below use the same
    // pairing and must change together with these lines.
    Show(GyroscopeHorizontalSlider, Settings::Setting_GyroscopeSensY.Value());
    Show(GyroscopeVerticalSlider, Settings::Setting_GyroscopeSensX.Value());
    Show(AutoAimSens_Slider, Settings::Setting_AutoAimSens.Value());
    // The setting is a plain switch: on shows 30, off shows 60.
    Show(Text_FpsLimit, Settings::Setting_LimitFps.Value() ? "30" : "60");
    Show(Text_InvertMouseX, OnOff(Settings::Setting_InvertMouseX.Value()));
    Show(Text_InvertMouseY, OnOff(Settings::Setting_InvertMouseY.Value()));
    Show(Text_GyroscopeActive, OnOff(Settings::Setting_GyroscopeActive.Value()));
    Show(AutoAimEnable_Text, OnOff(Settings::Setting_AutoAim.Value()));
    Show(AutoFireEnable_Text, OnOff(Settings::Setting_AutoFire.Value()));
    // The order is the meaning of the stored number: 0 is high, 1 medium and 2 low.
    static const char* const kQuality[] = {"#HighQuality", "#MediumQuality", "#LowQuality"};
    const int quality = Settings::Setting_Graphics.Value();
    // A stored number outside the table leaves the label as it was instead of reading past the
    // array.
    if (quality >= 0 && quality <= 2) Show(Text_Graphics, PanelState::Word(kQuality[quality]));
    const float fov = Settings::Setting_Fov.Value();
    // Only the label is rounded: 74.6 reads as 75, while the slider keeps 74.6.
    Show(Text_Fov, fmt::format("{}", std::lround(fov)));
    Show(FovSlider, fov);
}

void OptionsPanel::SliderUpdate_MasterVolume(float volume) {
    Settings::Setting_MasterVolume.SetValue(volume);
    UpdateOptionsUi();
}

void OptionsPanel::SliderUpdate_SoundVolume(float volume) {
    // The mixer is told directly so the change is heard while sliding. Without an audio manager
    // the value is still stored.
    if (AudioManager* audio = AudioManager::Instance().get()) audio->SetSoundMixersVolume(volume);
    Settings::Setting_SoundVolume.SetValue(volume);
    UpdateOptionsUi();
}

void OptionsPanel::SliderUpdate_MusicVolume(float volume) {
    // Same path as the sound volume, but to the music mixer.
    if (AudioManager* audio = AudioManager::Instance().get()) audio->SetMusicMixerVolume(volume);
    Settings::Setting_MusicVolume.SetValue(volume);
    UpdateOptionsUi();
}

void OptionsPanel::SliderUpdate_Sensetivity(float sens) {
    Settings::Setting_Sensentivity.SetValue(sens);
    UpdateOptionsUi();
}

void OptionsPanel::ButtonAction_AutoAimEnable() {
    // Flip changes the stored switch, and the refresh then reads it back for the On or Off label.
    // The other switches below work the same way.
    Flip(Settings::Setting_AutoAim);
    UpdateOptionsUi();
}

void OptionsPanel::ButtonAction_AutoFireEnable() {
    Flip(Settings::Setting_AutoFire);
    UpdateOptionsUi();
}

void OptionsPanel::ButtonAction_InvertMouseX() {
    Flip(Settings::Setting_InvertMouseX);
    UpdateOptionsUi();
}

void OptionsPanel::ButtonAction_InvertMouseY() {
    Flip(Settings::Setting_InvertMouseY);
    UpdateOptionsUi();
}

void OptionsPanel::ButtonAction_GyroscopeActive() {
    Flip(Settings::Setting_GyroscopeActive);
    UpdateOptionsUi();
}

void OptionsPanel::ButtonAction_Graphics() {
    // Steps 0, 1, 2 and back to 0, so a click on low quality returns to high.
    Settings::Setting_Graphics.SetValue((Settings::Setting_Graphics.Value() + 1) % 3);
    UpdateOptionsUi();
    // CheckGraphics is given no value, so the new quality has to be stored before this call.
    if (GraphicsManager* graphics = GraphicsManager::Instance().get()) graphics->CheckGraphics();
}

void OptionsPanel::ButtonAction_FpsLimit() {
    const bool limit = !Settings::Setting_LimitFps.Value();
    // Stored first, because ApplyFpsLimit takes no argument either.
    Settings::Setting_LimitFps.SetValue(limit);
    // The label promises a limit, so the frame rate follows it.
    GraphicsManager::ApplyFpsLimit();
    UpdateOptionsUi();
}

void OptionsPanel::GyroscopeHorizontal_UpdateAction(float value) {
    // Horizontal goes to SensY, matching the slider's line in UpdateOptionsUi.
    Settings::Setting_GyroscopeSensY.SetValue(value);
    UpdateOptionsUi();
}

void OptionsPanel::GyroscopeVertical_UpdateAction(float value) {
    Settings::Setting_GyroscopeSensX.SetValue(value);
    UpdateOptionsUi();
}

void OptionsPanel::AutoAimSens_UpdateAction(float value) {
    Settings::Setting_AutoAimSens.SetValue(value);
    UpdateOptionsUi();
}

// Applies the angle to the current player at once and stores it. At the title there may be no
// player, and then only the setting changes. It leaves the controls alone; the slider's handler
// adds the redraw.
void OptionsPanel::ApplyFov(float value) {
    if (Player* player = Player::Current()) player->SetFOV(value);
    Settings::Setting_Fov.SetValue(value);
}

void OptionsPanel::Fov_UpdateAction(float value) {
    ApplyFov(value);
    UpdateOptionsUi();
}
