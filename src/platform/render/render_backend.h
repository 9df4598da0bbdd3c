#pragma once
// What draws a RenderFrame. The GL backend does (windowed or offscreen);
// without a backend the RenderSystem builds no frames at all (the null
// renderer of headless runs); tests substitute a recorder.

#include <cstdint>
#include <vector>

namespace engine {

struct RenderFrame;
class Window;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderFrame& frame) = 0;
    // The last drawn image as RGBA, top row first; false when nothing was drawn yet.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
    virtual void SetVSync(bool /*on*/) {}
    // The window shown, if any.
    virtual Window* window() { return nullptr; }
};

}  // namespace engine
