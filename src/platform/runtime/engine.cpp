/*
 * Builds the engine from its options, runs the frame loop and turns the outcome into an exit code.
 * Start checks the scene and input script, opens SDL unless headless, registers types, installs
 * the world's systems and loads the scene. Each Frame then gathers input, hands pointers to the
 * UI, steps the world, and takes a screenshot or sleeps as needed. Run wraps both and saves
 * preferences and recordings at the end. A headless run has no SDL input and uses a fixed frame
 * time.
 */
#include "platform/runtime/engine.h"

#include "platform/animation/animation_system.h"
#include "platform/animation/register.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/register.h"
#include "platform/controls/register.h"
#include "platform/input/input_script.h"
#include "platform/input/script_playback.h"
#include "platform/input/sdl_input.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/nav/navigation_system.h"
#include "platform/nav/register.h"
#include "platform/physics/physics.h"
#include "platform/physics/register.h"
#include "platform/prefs/prefs.h"
#include "platform/controls/controls.h"
#include "platform/render/quality.h"
#include "platform/render/register.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/register.h"
#include "platform/ui/ui_system.h"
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
    std::unique_ptr<InputRecorder> recorder;
    // Raw pointers to systems installed into the world; they are not released here.
    RenderSystem* renderer = nullptr;
    UiSystem* ui = nullptr;
    bool sdlVideo = false;
    // Stays Pending until the wanted frame is captured, which lets Run tell a frame that never
    // came from a capture that failed.
    enum class Shot { Pending, Written, Failed } screenshot = Shot::Pending;
    // When the current frame's time was read. Frame measures the next step from it and Pace sets
    // its deadline by it.
    std::chrono::steady_clock::time_point last;
    std::vector<PointerSample> pointers;

    // The mouse (for hover too, unless it is looking around) and every finger, as the UI wants them.
    void FeedUi(const Input& input) {
        // Clearing keeps the vector's capacity, so later frames seldom allocate.
        pointers.clear();
        if (!input.RelativeMouseMode()) {
            pointers.push_back({PointerSample{}.id, input.MousePosition(), input.GetMouseButton(MouseButton::Left)});
        }
        for (const Touch& t : input.Touches()) {
            // A finger that ended or was cancelled is still passed on, as not down, so the UI gets
            // to see the release.
            bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
            pointers.push_back({t.id, t.position, down});
        }
        ui->FeedPointers(pointers);
    }
};

Engine::Engine(EngineOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    g_engine = this;
    Input::SetMain(&input_);
    // The profile overwrites the requested size here, before Start uses it for Screen and the
    // renderer. The phone profile, for example, gives 1560 by 720.
    if (options_.device) {
        const DeviceProfile profile = ProfileOf(*options_.device);
        options_.width = profile.width;
        options_.height = profile.height;
        input_.SetTouchOnly(profile.touchOnly);
    }
}

Engine::~Engine() {
    // The world and its systems go first, while SDL is still running.
    world_.reset();
    if (impl_->sdlVideo) SDL_Quit();
    // A newer engine may have taken the pointer over; it is cleared only if it is still this one.
    if (g_engine == this) g_engine = nullptr;
    Input::SetMain(nullptr);
}

// Valid only while an Engine exists, since the pointer is dereferenced unchecked.
Engine& Engine::Current() { return *g_engine; }

bool Engine::Start() {
    Random::InitState(options_.seed);
    Resources::SetRoot(options_.assets);
    if (!options_.generated.empty()) Resources::AddRoot(options_.generated);
    Prefs::Open(options_.dataDir.empty() ? Prefs::DefaultDataDir() : options_.dataDir);

    std::string scene = options_.scene.empty() ? ProjectSettings::Get().firstScene : options_.scene;
    // A missing scene or bad script ends the run here, before SDL or a window is opened.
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
        // A null sdlInput marks a headless run for the rest of the code, including Frame.
        impl_->sdlInput = std::make_unique<SdlInput>(input_);
        if (!options_.recordInput.empty()) {
            impl_->recorder = std::make_unique<InputRecorder>();
            impl_->sdlInput->SetRecorder(impl_->recorder.get());
        }
    }
    // The requested size holds until a window opens and reports its real drawable size.
    Screen::SetSize(options_.width, options_.height);
    Screen::SetSafeAreaInsets(options_.device ? ProfileOf(*options_.device).insets : ScreenInsets{});

    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterAudioTypes();
    RegisterAnimationTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterControlsTypes();

    world_ = std::make_unique<World>();
    world_->time().fixedDeltaTime = ProjectSettings::Get().fixedTimestep;
    InstallTweens(*world_);
    InstallAnimation(*world_);
    InstallPhysics(*world_);
    InstallNavigation(*world_);
    InstallAudio(*world_, {.nullDevice = options_.headless});
    // Headless runs draw only when a screenshot is wanted, into an invisible surface.
    impl_->renderer = InstallRenderer(*world_, {.headless = options_.headless,
                                                .offscreen = options_.headless && !options_.screenshot.empty(),
                                                .width = options_.width,
                                                .height = options_.height,
                                                .vsync = false,
                                                .fullscreen = options_.fullscreen});
    // Must follow InstallRenderer: opening a window can change Screen's size, for instance in full
    // screen or on a high-DPI display.
    if (impl_->sdlInput) impl_->sdlInput->SetScreenSize(Screen::width(), Screen::height());
    impl_->ui = InstallUi(*world_);
    impl_->ui->SetSink([r = impl_->renderer](const UiBatch& b) { r->SubmitUi(b); });

    if (!SceneManager::LoadSceneImmediate(scene)) return false;
    // The clock starts after loading, so the first frame's step does not include the load time.
    impl_->last = std::chrono::steady_clock::now();
    started_ = true;
    return true;
}

bool Engine::Frame() {
    // Input begins its frame exactly once, either here or through sdlInput below.
    if (!impl_->sdlInput) input_.BeginFrame();
    if (impl_->sdlInput) {
        impl_->sdlInput->BeginFrame();  // begins the input's frame too
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit_ = true;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // OnResize comes first because it updates Screen, whose new size is then passed to
                // the input before the event is handled.
                if (Window* w = impl_->renderer->window()) w->OnResize(e.window.data1, e.window.data2);
                impl_->sdlInput->SetScreenSize(Screen::width(), Screen::height());
            }
            impl_->sdlInput->HandleEvent(e);
        }
    }
    // Scripted input and then the feed are added after live events and before FeedUi, so the UI
    // sees the same pointers as the world in this frame.
    if (impl_->player) impl_->player->PlayFrame(input_);
    if (inputFeed_) inputFeed_(input_);
    // The app going to the background: every value on disk before the system may end it.
    if (input_.WentToBackgroundThisFrame()) Prefs::Get().Flush();
    impl_->FeedUi(input_);

    // Headless runs keep this fixed step however long a frame really takes; windowed runs replace
    // it with measured time.
    float dt = options_.frameTime;
    if (!options_.headless) {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - impl_->last).count();
        impl_->last = now;
    }
    world_->Step(dt);
    ++frame_;
    // frame_ has already been incremented: with frames = 3, the third call sees 3 and returns
    // false. A negative count leaves only quit_ to end the run.
    bool last = (options_.frames >= 0 && frame_ >= options_.frames) || quit_;
    if (!options_.screenshot.empty()) TakeScreenshot(last);
    if (!options_.headless) Pace();
    return !last;
}

void Engine::TakeScreenshot(bool lastFrame) {
    // Frames count from 0, as in input scripts: the one just drawn is frame_ - 1.
    int at = options_.screenshotFrame;
    // For screenshotFrame 0 this captures when frame_ is 1. A negative value waits for the last
    // frame.
    if (at >= 0 ? frame_ - 1 != at : !lastFrame) return;
    bool written = impl_->renderer->CaptureScreenshot(options_.screenshot);
    impl_->screenshot = written ? Impl::Shot::Written : Impl::Shot::Failed;
}

void Engine::Pace() {
    // With vertical sync off, sleep to the target frame rate.
    int target = Quality::targetFrameRate();
    if (Quality::vSync() || target <= 0) return;
    auto frame = std::chrono::duration<double>(1.0 / target);
    // The deadline counts from the frame's start, so work is included: at 60 frames a second, 10
    // ms of work leaves about 6.7 ms of sleep. A deadline already past returns at once.
    auto next = impl_->last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    std::this_thread::sleep_until(next);
}

int Engine::Run() {
    // Exit codes: 2 when the start fails, 1 when a screenshot or recording was not written, 0
    // otherwise.
    if (!started_ && !Start()) return 2;
    // --frames 0 starts the game and stops before its first frame.
    if (options_.frames != 0) {
        while (Frame()) {
        }
    }
    Prefs::Get().Flush();
    bool complete = true;
    if (impl_->recorder) complete = SaveInputScript(options_.recordInput.string(), impl_->recorder->Script());
    // Still Pending means the frame was never reached: with frames = 5 the frames are 0 to 4, so
    // screenshotFrame 5 never matches.
    if (!options_.screenshot.empty() && impl_->screenshot != Impl::Shot::Written) {
        // A failed capture has said why already.
        if (impl_->screenshot == Impl::Shot::Pending) {
            log::Error("Screenshot {}: the run ended after {} frames, before frame {}", options_.screenshot.string(),
                       frame_, options_.screenshotFrame);
        }
        complete = false;
    }
    log::Info("> finished after {} frames", frame_);
    return complete ? 0 : 1;
}

}  // namespace engine
