#pragma once
// The game's window and its GL context: OpenGL ES 3.0 where the platform
// has it (phones, Mesa), desktop GL 3.3 core otherwise; shaders are written
// once in GLSL ES 3.00 and get the matching "#version" line. Offscreen
// windows are invisible surfaces for headless runs that take screenshots
// (SDL's offscreen driver on EGL: no display or GPU needed).
//
// Event handling stays with the runtime, which reports resizes here.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Shooter";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool offscreen = false;
};

class Window {
public:
    // Null (logged) when no window or context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window changed size; the drawable size goes to Screen.
    void OnResize(int width, int height);
    void SetVSync(bool on);
    void SetFullScreen(bool on);
    // Shows the finished frame (nothing to show offscreen).
    void Swap();

    int width() const { return width_; }
    int height() const { return height_; }
    bool offscreen() const { return offscreen_; }
    bool isGles() const { return gles_; }
    // The first line of every shader for this context.
    const char* shaderVersion() const { return gles_ ? "#version 300 es\n" : "#version 330 core\n"; }
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    bool CreateWithContext(const WindowOptions& options, bool gles);
    void UpdateSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    bool offscreen_ = false;
    bool gles_ = true;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
