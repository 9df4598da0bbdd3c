/*
 * Passes the graphics settings on to the engine and watches the screen size. Awake records the
 * starting size and installs the Settings hooks that bring in vsync and resolution changes, while
 * CheckGraphics and ApplyFpsLimit read their settings when called. A quality level becomes a
 * divisor of the recorded size. Update compares the screen size on each call and counts a change
 * through CountResolution, which a scene load also calls.
 */
#include "presentation/graphics_manager.h"

#include "persistence/settings.h"
#include "platform/log/log.h"
#include "platform/render/quality.h"
#include "platform/render/screen.h"

#include <string>

using engine::Ref;

void GraphicsManager::Awake() {
    DefaultWidth = engine::Screen::width();
    DefaultHeight = engine::Screen::height();
    // No quality level has been applied yet, so the size comes from the engine's current scaling
    // and not from a divisor.
    renderWidth = engine::Quality::ScaledSize(DefaultWidth);
    renderHeight = engine::Quality::ScaledSize(DefaultHeight);
    // The settings know nothing of us, so their actions reach us through these
    // hooks; once we are gone the hooks do nothing and the settings still store.
    Settings::OnVsyncAssigned = [self = Ref<GraphicsManager>(this)](bool v) {
        if (self) self->SetVsync(v);
    };
    Settings::OnResolutionAssigned = [self = Ref<GraphicsManager>(this)](int v) {
        if (self) self->SetResolution(v);
    };
}

void GraphicsManager::CheckGraphics() {
    switch (int quality = Settings::Setting_Graphics.Value()) {
        case 0: SetMaxGraphics(); break;
        case 1: SetMediumGraphics(); break;
        case 2: SetLowGraphics(); break;
        default: engine::log::Error("[GRAPHICS] > unknown quality {}, resolution kept", quality);
    }
}

void GraphicsManager::SetDivisor(int divisor) {
    // Integer division of the recorded size, so levels do not compound: from 1920 x 1080, divisor
    // 2 gives 960 x 540 and divisor 3 gives 640 x 360, whichever level came before.
    renderWidth = DefaultWidth / divisor;
    renderHeight = DefaultHeight / divisor;
    // The engine scales the screen as it is, which is the default size until
    // the window changes.
    engine::Quality::SetRenderScale(1.0f / static_cast<float>(divisor));
}

void GraphicsManager::SetVsync(bool enable) { engine::Quality::SetVSync(enable); }

void GraphicsManager::ApplyFpsLimit() {
    engine::Quality::SetTargetFrameRate(Settings::Setting_LimitFps.Value() ? 30 : 60);
}

void GraphicsManager::SetResolution(int resolution) { engine::log::Info("[GRAPHICS] > SetResolution {}", resolution); }

void GraphicsManager::SetScreenSizeChangedCount(int count) {
    screenSizeChangedCount = count;
    if (ScreenSizeChangedCount_Text) ScreenSizeChangedCount_Text->SetText(std::to_string(count));
}

void GraphicsManager::CountResolution() {
    // The stored resolution is not read until the settings are ready.
    if (!Settings::IsInit()) return;
    int resolution = Settings::Setting_Resolution.Value();
    // With a stored value of -1 the change is neither passed on nor counted.
    if (resolution == -1) return;
    SetResolution(resolution);
    SetScreenSizeChangedCount(screenSizeChangedCount + 1);
}

void GraphicsManager::Update() {
    int w = engine::Screen::width(), h = engine::Screen::height();
    if (w == lastScreenWidth && h == lastScreenHeight) return;
    // Stored before the count, so a change seen while the settings are not ready is not counted
    // later. The last size starts at 0 x 0, so the first real size is a change as well.
    lastScreenWidth = w;
    lastScreenHeight = h;
    CountResolution();
}
