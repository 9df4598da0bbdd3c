#pragma once
// Puts the facilities together and runs the frame loop: the window or the
// headless virtual screen, input (live, scripted or recorded), the world with
// its systems, frame pacing and screenshots. The game registers its types
// before Start().

#include "platform/input/input.h"
#include "platform/runtime/device_profile.h"
#include "platform/scene/world.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct EngineOptions {
    std::filesystem::path assets;          // content folder
    std::filesystem::path generated;       // content the build generates (sounds); may be empty
    std::filesystem::path dataDir;         // preference store; empty: the user's data folder
    std::string scene;                     // empty: the project's first scene
    bool headless = false;                 // no window, no sound device, fixed frame time
    int frames = -1;                       // stop after this many frames (0: none); -1: until the window closes
    uint64_t seed = 1;
    std::filesystem::path inputScript;     // drive the run from a script
    std::filesystem::path recordInput;     // write live input to a script
    std::filesystem::path screenshot;      // write the screen to this PNG ...
    int screenshotFrame = -1;              // ... at this frame, the first being 0 (-1: the last one)
    float frameTime = 1.0f / 60.0f;        // the fixed frame time of headless runs
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Replaces the size above and sets the safe-area insets and touch-only input.
    std::optional<Device> device;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, for facilities reached statically (input).
    static Engine& Current();

    // Opens everything and loads the first scene. False, with a logged
    // error, when the run cannot start (missing scene, bad input script).
    bool Start();
    // Runs one frame; false once the run should end.
    bool Frame();
    // Start() (unless the caller did) and frames until the end; the process
    // exit code, which is not 0 when a wanted screenshot or recording was not
    // written.
    int Run();

    World& world() { return *world_; }
    Input& input() { return input_; }
    // Called each frame right after the live or scripted input, with the
    // frame's Input to add events to: how a playtest bot presses keys. An
    // empty function removes it.
    void SetInputFeed(std::function<void(Input&)> feed) { inputFeed_ = std::move(feed); }
    const EngineOptions& options() const { return options_; }
    // Ends the run after the current frame.
    void Quit() { quit_ = true; }

private:
    void Pace();
    void TakeScreenshot(bool lastFrame);
    struct Impl;
    EngineOptions options_;
    std::unique_ptr<World> world_;
    Input input_;
    std::unique_ptr<Impl> impl_;
    std::function<void(Input&)> inputFeed_;
    int frame_ = 0;
    bool started_ = false;
    bool quit_ = false;
};

}  // namespace engine
