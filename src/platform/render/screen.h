#pragma once
// The size of what the player sees, in pixels. The window (or the headless
// run's virtual screen) sets it; UI layout and camera aspect read it. The
// safe-area insets are the margins a notch, a camera cut-out or rounded
// corners take from each side; the platform layer reports them (a device
// profile on a desktop) and the HUD keeps inside them.

namespace engine {

struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static bool fullScreen() { return fullScreen_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void SetDpi(float d) { dpi_ = d; }
    static void SetFullScreenFlag(bool f) { fullScreen_ = f; }
    static ScreenInsets safeAreaInsets() { return insets_; }
    static void SetSafeAreaInsets(ScreenInsets insets) { insets_ = insets; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96;
    static inline bool fullScreen_ = false;
    static inline ScreenInsets insets_;
};

}  // namespace engine
