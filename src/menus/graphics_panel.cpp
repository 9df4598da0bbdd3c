/*
 * Shows the graphics settings and changes them from buttons and sliders. Start binds the controls
 * once, and OnEnable refreshes the labels on each visit. A handler changes its setting and then
 * calls UpdateGraphicsPanelUi, which reads all values back from Settings, so the panel keeps no
 * copy that could drift from them.
 */
#include "menus/graphics_panel.h"

#include "menus/options_panel.h"
#include "menus/panel_state.h"
#include "menus/setting_controls.h"
#include "persistence/settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <cmath>

void GraphicsPanel::Reflect(engine::Fields<GraphicsPanel>& f) {
    // The base class adds its own fields first; without this call the panel would lose those of
    // MenuPanel.
    MenuPanel::Reflect(f);
    f("Text_DOF", &GraphicsPanel::Text_DOF)("Text_Antialiasing", &GraphicsPanel::Text_Antialiasing);
    f("Text_Fov", &GraphicsPanel::Text_Fov)("FovSlider", &GraphicsPanel::FovSlider);
    f("Text_Shadows", &GraphicsPanel::Text_Shadows)("BrightnessSlider", &GraphicsPanel::BrightnessSlider);
    f("Text_Vsync", &GraphicsPanel::Text_Vsync)("Text_Resolution", &GraphicsPanel::Text_Resolution);
    f("ResolutionLeftButton", &GraphicsPanel::ResolutionLeftButton);
    f("ResolutionRightButton", &GraphicsPanel::ResolutionRightButton);
}

const std::vector<GraphicsPanel::Resolution>& GraphicsPanel::Resolutions() {
    // Setting_Resolution stores a position in this list, so reordering it or inserting in the
    // middle changes what an already stored choice means.
    static const std::vector<Resolution> list = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
    return list;
}

using setting_controls::ButtonOf;
using setting_controls::Flip;
using setting_controls::OnClick;
using setting_controls::OnSlide;
using setting_controls::Show;

void GraphicsPanel::Start() {
    // The template has no event wiring of its own: the handlers are bound here, once.
    OnClick(this, ButtonOf(Text_DOF), &GraphicsPanel::DOF_ButtonAction);
    OnClick(this, ButtonOf(Text_Antialiasing), &GraphicsPanel::Antialiasing_ButtonAction);
    OnClick(this, ButtonOf(Text_Vsync), &GraphicsPanel::Vsync_ButtonAction);
    OnClick(this, ButtonOf(Text_Shadows), &GraphicsPanel::Shadows_ButtonAction);
    OnClick(this, ResolutionLeftButton.get(), &GraphicsPanel::Resolution_LeftButton);
    OnClick(this, ResolutionRightButton.get(), &GraphicsPanel::Resolution_RightButton);
    OnSlide(this, FovSlider.get(), &GraphicsPanel::Fov_UpdateAction);
    OnSlide(this, BrightnessSlider.get(), &GraphicsPanel::Brightness_UpdateAction);
}

void GraphicsPanel::OnEnable() {
    // Refreshed before the fade, so old values are not seen while the panel appears.
    UpdateGraphicsPanelUi();
    FadeIn();
}

void GraphicsPanel::UpdateGraphicsPanelUi() {
    Show(Text_DOF, OptionsPanel::OnOff(Settings::Setting_DOF.Value()));
    Show(Text_Antialiasing, OptionsPanel::OnOff(Settings::Setting_Antialiasing.Value()));
    Show(Text_Vsync, OptionsPanel::OnOff(Settings::Setting_Vsync.Value()));
    static const char* const kShadows[] = {"#Off", "#ShadowsLow", "#ShadowsMedium", "#ShadowsHigh"};
    const int shadows = Settings::Setting_Shadows.Value();
    // A level outside 0 to 3 has no word, and the label keeps its former text rather than reading
    // past the array.
    if (shadows >= 0 && shadows <= 3) Show(Text_Shadows, PanelState::Word(kShadows[shadows]));
    const int index = Settings::Setting_Resolution.Value();
    const auto& list = Resolutions();
    // An index outside the list, such as -1 or 4 with four entries, shows the real screen size
    // instead.
    const Resolution r = index >= 0 && index < static_cast<int>(list.size())
                             ? list[index]
                             : Resolution{engine::Screen::width(), engine::Screen::height()};
    Show(Text_Resolution, fmt::format("{} x {}", r.width, r.height));
    const float fov = Settings::Setting_Fov.Value();
    // Only the label is rounded: a value of 59.6 reads "60" while the slider receives 59.6.
    Show(Text_Fov, fmt::format("{}", std::lround(fov)));
    Show(FovSlider, fov);
    Show(BrightnessSlider, Settings::Setting_Brightness.Value());
}

void GraphicsPanel::DOF_ButtonAction() {
    Flip(Settings::Setting_DOF);
    UpdateGraphicsPanelUi();
}

void GraphicsPanel::Antialiasing_ButtonAction() {
    Flip(Settings::Setting_Antialiasing);
    UpdateGraphicsPanelUi();
}

void GraphicsPanel::Vsync_ButtonAction() {
    Flip(Settings::Setting_Vsync);
    UpdateGraphicsPanelUi();
}

void GraphicsPanel::Shadows_ButtonAction() {
    // Steps through the four levels and wraps: 2 becomes 3, and 3 becomes (3 + 1) % 4 = 0, which
    // is off. The 4 has to match the number of words in kShadows.
    Settings::Setting_Shadows.SetValue((Settings::Setting_Shadows.Value() + 1) % 4);
    UpdateGraphicsPanelUi();
}

void GraphicsPanel::Fov_UpdateAction(float value) {
    // The refresh takes its number from Setting_Fov rather than from the value passed in here.
    OptionsPanel::ApplyFov(value);
    UpdateGraphicsPanelUi();
}

void GraphicsPanel::Brightness_UpdateAction(float value) {
    // The same value goes into red, green and blue, so the ambient light stays a neutral grey: 0.5
    // gives (0.5, 0.5, 0.5, 1).
    engine::RenderSettings::ambientLight = engine::Color{value, value, value, 1};
    Settings::Setting_Brightness.SetValue(value);
    UpdateGraphicsPanelUi();
}

void GraphicsPanel::Resolution_LeftButton() {
    const int last = static_cast<int>(Resolutions().size()) - 1;
    const int index = Settings::Setting_Resolution.Value();
    // Wraps at the low end: with four entries, 2 goes to 1 and 0 goes to 3. A negative index,
    // which stands for no entry, also lands on the last one.
    Settings::Setting_Resolution.SetValue(index <= 0 ? last : index - 1);
    UpdateGraphicsPanelUi();
}

void GraphicsPanel::Resolution_RightButton() {
    const int last = static_cast<int>(Resolutions().size()) - 1;
    const int index = Settings::Setting_Resolution.Value();
    // The mirror of the left button: 1 goes to 2 and 3 goes back to 0. From -1 it reaches 0, the
    // first entry, and an index past the end returns there too.
    Settings::Setting_Resolution.SetValue(index >= last ? 0 : index + 1);
    UpdateGraphicsPanelUi();
}
