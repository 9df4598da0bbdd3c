#include "platform/runtime/engine.h"

#include "platform/audio/audio_source.h"
#include "platform/input/input_script.h"
#include "platform/input/script_playback.h"
#include "platform/input/sdl_input.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/screen.h"
#include "platform/scene/resources.h"
#include "platform/tween/tween.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

struct Engine::Impl {
    std::unique_ptr<SdlInput> sdlInput;
    std::unique_ptr<InputScriptPlayer> player;
    bool sdlVideo = false;
    std::chrono::steady_clock::time_point last;
};

Engine::Engine(EngineOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    g_engine = this;
    Input::SetMain(&input_);
}

Engine::~Engine() {
    world_.reset();
    if (impl_->sdlVideo) SDL_Quit();
    if (g_engine == this) g_engine = nullptr;
    Input::SetMain(nullptr);
}

Engine& Engine::Current() { return *g_engine; }

bool Engine::Start() {
    Random::InitState(options_.seed);
    Resources::SetRoot(options_.assets);
    if (!options_.generated.empty()) Resources::AddRoot(options_.generated);
    Prefs::Open(options_.dataDir.empty() ? Prefs::DefaultDataDir() : options_.dataDir);

    std::string scene = options_.scene.empty() ? ProjectSettings::Get().firstScene : options_.scene;
    if (!SceneManager::Exists(scene)) {
        log::Error("Scene '{}' not found in {}", scene, (options_.assets / "Scenes").string());
        return false;
    }
    if (!options_.inputScript.empty()) {
        ParsedInputScript parsed = LoadInputScript(options_.inputScript.string());
        if (parsed.error) {
            log::Error("{}: {}", options_.inputScript.string(), parsed.error->ToString());
            return false;
        }
        impl_->player = std::make_unique<InputScriptPlayer>(std::move(parsed.script));
    }

    if (!options_.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            log::Error("SDL: {}", SDL_GetError());
            return false;
        }
        impl_->sdlVideo = true;
        impl_->sdlInput = std::make_unique<SdlInput>(input_);
    }
    Screen::SetSize(options_.width, options_.height);

    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterAudioTypes();

    world_ = std::make_unique<World>();
    world_->time().fixedDeltaTime = ProjectSettings::Get().fixedTimestep;
    InstallTweens(*world_);
    InstallPhysics(*world_);
    InstallNavigation(*world_);
    InstallAudio(*world_, {.nullDevice = options_.headless});

    if (!SceneManager::LoadSceneImmediate(scene)) return false;
    impl_->last = std::chrono::steady_clock::now();
    return true;
}

bool Engine::Frame() {
    input_.BeginFrame();
    if (impl_->sdlInput) {
        impl_->sdlInput->BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit_ = true;
            impl_->sdlInput->HandleEvent(e);
        }
    }
    if (impl_->player) impl_->player->PlayFrame(input_);

    float dt = options_.frameTime;
    if (!options_.headless) {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - impl_->last).count();
        impl_->last = now;
    }
    world_->Step(dt);
    ++frame_;
    if (options_.frames >= 0 && frame_ >= options_.frames) return false;
    return !quit_;
}

int Engine::Run() {
    if (!Start()) return 2;
    while (Frame()) {
    }
    Prefs::Get().Flush();
    log::Info("> finished after {} frames", frame_);
    return 0;
}

}  // namespace engine
