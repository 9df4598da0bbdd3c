/*
 * Opens an SDL window with a current OpenGL context and passes its pixel size on to Screen. Open
 * starts SDL video if it is not running, tries OpenGL ES 3.0 and then desktop 3.3 core, and only
 * then sets vsync and reads the size, since both need the finished window. Later resizes and
 * full-screen switches update Screen the same way. Offscreen windows stay hidden and skip vsync,
 * full screen and swapping.
 */
#include "platform/render/window.h"

#include "platform/log/log.h"
#include "platform/render/screen.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    std::unique_ptr<Window> w(new Window);
    w->offscreen_ = options.offscreen;
    // Video may already be running, as after Engine::Start in a windowed run. ownsVideo_ then
    // stays false and the destructor leaves the subsystem to whoever started it.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Headless machines have no display: the offscreen driver renders through EGL alone.
        if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log::Error("Window: cannot start SDL video: {}", SDL_GetError());
            return nullptr;
        }
        w->ownsVideo_ = true;
    }
    // A failed attempt leaves window_ and context_ null, so the second starts from nothing.
    // Returning null destroys w, which also stops video if it was started here.
    if (!w->CreateWithContext(options, true)) {
        log::Info("Window: no OpenGL ES 3.0 ({}); trying desktop OpenGL 3.3", SDL_GetError());
        if (!w->CreateWithContext(options, false)) {
            log::Error("Window: no OpenGL ES 3.0 or OpenGL 3.3 context: {}", SDL_GetError());
            return nullptr;
        }
    }
    w->SetVSync(options.vsync);
    w->UpdateSize();
    Screen::SetFullScreenFlag(options.fullscreen && !options.offscreen);
    log::Info("> {} ({}), {}x{}{}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), w->width_, w->height_,
              options.offscreen ? ", offscreen" : "");
    return w;
}

bool Window::CreateWithContext(const WindowOptions& o, bool gles) {
    // SDL keeps these attributes globally and reads them when the window and context are made, so
    // they are reset and set before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    // Frames are drawn into our own targets and copied in: the window needs colour only.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (o.offscreen) flags |= SDL_WINDOW_HIDDEN;
    else flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen && !o.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The context's pixel format can depend on the window, so each attempt makes its own.
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                               flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    // Both handles are nulled after release, or the destructor would free them again.
    if (!context_ || SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
        if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    gles_ = gles;
    return true;
}

Window::~Window() {
    // The context goes before its window and video goes last. Each step is checked because Open
    // can give up partway.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // Falls back to window units when the drawable reports no size.
    if (width_ <= 0 || height_ <= 0) SDL_GetWindowSize(window_, &width_, &height_);
    Screen::SetSize(width_, height_);
}

void Window::OnResize(int width, int height) {
    // The event's size is in window units; the drawable's is in pixels (they differ on high-DPI screens).
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ <= 0 || height_ <= 0) {
        width_ = width;
        height_ = height;
    }
    Screen::SetSize(width_, height_);
}

void Window::SetVSync(bool on) {
    if (offscreen_) return;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) log::Error("Window: cannot turn vsync {}: {}", on ? "on" : "off",
                                                            SDL_GetError());
}

void Window::SetFullScreen(bool on) {
    if (offscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Error("Window: cannot switch full screen: {}", SDL_GetError());
        return;
    }
    // Reached only once SDL has accepted the switch, so a failure leaves Screen's flag as it was.
    // The size is read at once instead of waiting for the resize event.
    Screen::SetFullScreenFlag(on);
    UpdateSize();
}

void Window::Swap() {
    if (!offscreen_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
