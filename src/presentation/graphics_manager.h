#pragma once
// Turns the quality setting into the resolution the 3D image renders at,
// switches vertical sync, holds the frame-rate limit, and counts screen size
// changes (diagnostics).

#include "core/component_singleton.h"
#include "platform/ui/text.h"

namespace engine {
class Scene;
}

class GraphicsManager : public ComponentSingleton<GraphicsManager> {
public:
    // The screen size when the manager was created; every quality level
    // divides this one, so going back to the highest restores it.
    int DefaultWidth = 0;
    int DefaultHeight = 0;
    engine::Ref<engine::Text> ScreenSizeChangedCount_Text;

    static void Reflect(engine::Fields<GraphicsManager>& f) {
        f("ScreenSizeChangedCount_Text", &GraphicsManager::ScreenSizeChangedCount_Text);
    }

    // Applies Setting_Graphics: 0 high, 1 medium, 2 low; anything else changes nothing.
    void CheckGraphics();
    void SetMaxGraphics() { SetDivisor(1); }
    void SetMediumGraphics() { SetDivisor(2); }
    void SetLowGraphics() { SetDivisor(3); }
    // The size the 3D image renders at since the last quality change.
    int RenderWidth() const { return renderWidth; }
    int RenderHeight() const { return renderHeight; }

    void SetVsync(bool enable);
    // Holds the frame rate to what Setting_LimitFps names: 30 when set, else 60.
    static void ApplyFpsLimit();
    // The chosen resolution has no effect of its own: the quality level decides.
    void SetResolution(int resolution);
    void OnSceneLoaded(engine::Scene&) { CountResolution(); }

    int ScreenSizeChangedCount() const { return screenSizeChangedCount; }
    void SetScreenSizeChangedCount(int count);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetDivisor(int divisor);
    void CountResolution();

    int screenSizeChangedCount = 0;
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
    int renderWidth = 0;
    int renderHeight = 0;
};
