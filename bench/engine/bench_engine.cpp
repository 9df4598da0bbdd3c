// Prints key=value lines: the cost of ticking components (and of those that
// have no tick), of spawning and destroying template instances, of animating
// bodies, and of a frame whose HUD did not change.

#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/render/screen.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

#include <chrono>
#include <cstdio>
#include <string>

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// Each measurement fills a World of its own, so its objects do not carry over into the next one,
// and times work that ends in World::Step with a steady clock. Building the scene stays outside
// the timed region. The resource root is shared, so the spawning and animation measurements each
// set it before they use their content. main runs them one after another and prints each result as
// it comes.
class Spinner : public Component {
public:
    float speed = 1;
    float angle = 0;
    // Only speed is listed; angle is running state that Update builds up from zero.
    static void Reflect(Fields<Spinner>& f) { f("speed", &Spinner::speed); }

protected:
    void Update() override { angle += speed * Time::deltaTime(); }
};

// Holds data and reacts to events, like most components: no tick of its own.
class Marker : public Component {
public:
    int id = 0;

protected:
    void OnEnable() override { ++id; }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Divides the whole time by 10000 x 500 = 5 million component frames, so a run of 0.01 s gives 2
// ns. Whatever Step costs regardless of components is spread into that figure.
template <class C>
double TickNsPerComponent() {
    World world;
    constexpr int kCount = 10000;
    for (int i = 0; i < kCount; ++i) world.CreateObject("S")->AddComponent<C>();
    world.Step(1.0f / 60);  // starts
    constexpr int kFrames = 500;
    auto t0 = Clock::now();
    for (int f = 0; f < kFrames; ++f) world.Step(1.0f / 60);
    return Seconds(Clock::now() - t0) * 1e9 / (double(kCount) * kFrames);
}

// Returns the fastest of five rounds in milliseconds, or -1 if the prefab does not load.
double SpawnDestroy1000Ms() {
    World world;
    TypeRegistry::Register<Spinner>("Spinner");
    Resources::SetRoot(std::string(SHOOTER_BENCH_DIR) + "/content");
    Ref<Prefab> crate = Resources::Load("Prefabs/Crate");
    if (!crate) return -1;
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        auto t0 = Clock::now();
        std::vector<GameObject*> spawned;
        for (int i = 0; i < 1000; ++i) spawned.push_back(Instantiate(crate));
        for (GameObject* go : spawned) world.Destroy(go);
        // Stepping inside the timed region counts any destruction work left for the frame, and
        // keeps it out of the next round.
        world.Step(1.0f / 60);
        best = std::min(best, Seconds(Clock::now() - t0) * 1e3);
    }
    return best;
}

// A monster-like body for the example controller: the parts its clips move.
Animator* AnimatedBody(World& world, int index) {
    GameObject* root = world.CreateObject("Monster " + std::to_string(index));
    GameObject* body = world.CreateObject("Body", &root->transform());
    body->AddComponent<MeshRenderer>();  // the hurt flash colours it
    // Head hangs from Body and follows it; the limbs hang from the root and do not.
    world.CreateObject("Head", &body->transform());
    for (const char* part : {"ArmL", "ArmR", "LegL", "LegR"}) world.CreateObject(part, &root->transform());
    auto* animator = root->AddComponent<Animator>();
    animator->controller = "Animations/Monster/Monster";
    return animator;
}

// 100 bodies idling, running and attacking, changing pose every half second
// in turns, so blends and events are always under way somewhere.
double Animators100UsPerFrame() {
    Resources::SetRoot(SHOOTER_ASSETS_DIR);
    World world;
    std::vector<Animator*> animators;
    for (int i = 0; i < 100; ++i) animators.push_back(AnimatedBody(world, i));
    constexpr const char* kPoses[] = {"IDLE", "RUN", "ATTACK"};
    constexpr int kFrames = 600;
    auto t0 = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        // Visits every thirtieth body, starting one further along each frame: frame 31 takes 1,
        // 31, 61 and 91. Each body's turn thus comes once in 30 frames.
        for (size_t i = f % 30; i < animators.size(); i += 30) {
            // f / 30 moves a body on one pose per turn: body 0 gets IDLE at frame 0, RUN at 30,
            // ATTACK at 60.
            const char* pose = kPoses[(f / 30 + i) % 3];
            // Writes all three flags so that exactly one is true; string_view compares the text,
            // not the pointers.
            for (const char* p : kPoses) animators[i]->SetBool(p, std::string_view(p) == pose);
            // Frames divisible by 90 start at body 0, so only bodies 0, 30, 60 and 90 get this
            // trigger.
            if (f % 90 == 0) animators[i]->SetTrigger("HURT");
        }
        world.Step(1.0f / 60);
    }
    return Seconds(Clock::now() - t0) * 1e6 / kFrames;
}

// A HUD like the game's: 30 rectangles, 15 images and 13 labels on a
// scaled canvas, with nothing in it changing from frame to frame.
double UiIdleMsPerFrame() {
    World world;
    Screen::SetSize(1280, 720);
    InstallUi(world);
    GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    auto element = [&](const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
        GameObject* go = world.CreateObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return go;
    };
    int rects = 0;
    for (int panel = 0; panel < 2; ++panel) {
        GameObject* p = element("Panel", &root->transform(), {static_cast<float>(panel), 0}, {0, 0}, {600, 300});
        ++rects;
        // Seven rows, then six, make the 13 labels; with the two panels, rects reaches 2 + 13 x 2
        // = 28.
        for (int i = 0; i < 7 - panel; ++i) {
            const Vec2 at{static_cast<float>(panel ? -150 : 150), static_cast<float>(40 + 40 * i)};
            GameObject* back = element("Back", &p->transform(), {0.5f, 0}, at, {240, 36});
            back->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.5f));
            GameObject* label = element("Label", &back->transform(), {0.5f, 0.5f}, {}, {220, 30});
            Text* text = label->AddComponent<Text>();
            text->SetFontSize(24);
            text->SetText("Health 100 " + std::to_string(i));
            rects += 2;
        }
    }
    // Tops the count up from 28 to 30; these two icons and the 13 row backs are the 15 images.
    for (; rects < 30; ++rects) {
        element("Icon", &root->transform(), {1, 1}, {-40.0f * static_cast<float>(rects), -40}, {32, 32})
            ->AddComponent<Image>();
    }
    // Untimed frames absorb the first-time work, leaving the rounds below to measure an unchanged
    // HUD.
    for (int f = 0; f < 10; ++f) world.Step(1.0f / 60);
    constexpr int kFrames = 5000;
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        auto t0 = Clock::now();
        for (int f = 0; f < kFrames; ++f) world.Step(1.0f / 60);
        best = std::min(best, Seconds(Clock::now() - t0));
    }
    // best is the seconds for 5000 frames, so 0.01 s becomes 0.002 ms per frame.
    return best * 1e3 / kFrames;
}

}  // namespace

int main() {
    // Comes first so that console logging adds nothing to the timings.
    log::SetConsoleEnabled(false);
    std::printf("tick_ns_per_component=%.2f\n", TickNsPerComponent<Spinner>());
    std::printf("quiet_tick_ns_per_component=%.2f\n", TickNsPerComponent<Marker>());
    std::printf("spawn_destroy_1000_ms=%.3f\n", SpawnDestroy1000Ms());
    std::printf("animators100_us_per_frame=%.2f\n", Animators100UsPerFrame());
    std::printf("ui_idle_ms_per_frame=%.6f\n", UiIdleMsPerFrame());
    return 0;
}
