#pragma once
// The player's performance switches. The render scale shrinks the 3D image
// (the quality levels use 1, 1/2 and 1/3 of the screen in each direction)
// and scales it up to the screen; the UI always draws at full resolution.
// Vertical sync is applied by the renderer; the runtime paces frames to the
// target frame rate when vsync is off.

#include <algorithm>
#include <cmath>

namespace engine {

class Quality {
public:
    static float renderScale() { return renderScale_; }
    // Clamped to [0.1, 1].
    static void SetRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.1f, 1.0f); }
    // The 3D image's size for a screen side: whole pixels, rounded down as
    // integer division would (1366 at 1/3 gives 455), at least 1.
    static int ScaledSize(int screenPixels) {
        return std::max(1, static_cast<int>(std::floor(static_cast<float>(screenPixels) * renderScale_ + 1e-3f)));
    }

    static bool vSync() { return vSync_; }
    static void SetVSync(bool on) { vSync_ = on; }

    // Frames per second the runtime holds to when vsync is off; 0 or less: as fast as possible.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    static inline float renderScale_ = 1;
    static inline bool vSync_ = true;
    static inline int targetFrameRate_ = -1;
};

}  // namespace engine
