// The HUD on every screen shape a player may hold: landscape from 4:3 to
// 21:9, a phone with a notch and a gesture bar, and portrait. No two HUD
// elements may overlap and none may leave the safe area, in play and in the
// layout editor. Each shape is also pictured over the test room (under
// <build>/visual) for a person to look at.

#include "core/game_root.h"
#include "core/registrar.h"
#include "hud/player_hud_panel.h"
#include "hud/register.h"
#include "platform/controls/register.h"
#include "platform/prefs/prefs.h"
#include "platform/render/screen.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/register.h"
#include "platform/ui/ui_system.h"
#include "../app/app_run.h"
#include "picture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// One screen to test. The name also ends up in test names, folder names and picture file names, so
// it has to be unique and made of letters and digits.
struct Shape {
    const char* name;
    int width, height;
    ScreenInsets insets;
    // Null means the picture is taken by width and height instead.
    const char* device;  // pictured through this device profile, when it is one
};

// Lets GoogleTest print a shape by its name in failure messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Shape& s) { return os << s.name; }

// The phone row must agree with the device profile of that name, since the picture test compares
// the size of the screenshot with these numbers.
const Shape kShapes[] = {
    {"4x3", 1024, 768, {}, nullptr},
    {"16x9", 1280, 720, {}, nullptr},
    {"phone", 1560, 720, {80, 0, 40, 24}, "phone"},  // 19.5:9
    {"21x9", 1680, 720, {}, nullptr},
    {"portrait", 720, 1560, {0, 80, 0, 40}, nullptr},
};

// What a player reads or presses; the touch areas and the floating stick are open ground.
const char* const kInPlay[] = {"Counters",
                               "Statistics",
                               "Keycards",
                               "FpsCounter",
                               "WeaponChanger",
                               "ControlSetupButton",
                               "MenuButton",
                               "TouchControls/FireButton",
                               "TouchControls/JumpButton",
                               "TouchControls/UseButton",
                               "TouchControls/PrevWeaponButton",
                               "TouchControls/NextWeaponButton"};
// Paths are relative to the HUD panel. The editor brings SetupPanel, while the frame counter,
// weapon strip and menu button are not looked for here.
const char* const kInEditor[] = {"Counters",
                                 "Statistics",
                                 "Keycards",
                                 "ControlSetupButton",
                                 "SetupPanel",
                                 "TouchControls/FireButton",
                                 "TouchControls/JumpButton",
                                 "TouchControls/UseButton",
                                 "TouchControls/PrevWeaponButton",
                                 "TouchControls/NextWeaponButton"};

// True only when the rectangles share more than half a unit on both axes. With one ending at x =
// 100, another starting at 99.6 merely touches it; one starting at 99.4 overlaps, if their heights
// meet too.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouching = 0.5f;  // sharing an edge is not overlapping
    return a.xMin() < b.xMax() - kTouching && b.xMin() < a.xMax() - kTouching && a.yMin() < b.yMax() - kTouching &&
           b.yMin() < a.yMax() - kTouching;
}

bool Inside(const Rect& r, const Rect& area) {
    constexpr float kSlack = 0.5f;
    return r.xMin() >= area.xMin() - kSlack && r.yMin() >= area.yMin() - kSlack && r.xMax() <= area.xMax() + kSlack &&
           r.yMax() <= area.yMax() + kSlack;
}

// Position, then size, rounded to whole units, so a misfit of a fraction may not show in the
// message.
std::string Describe(const Rect& r) { return fmt::format("[{:.0f}, {:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height); }

// Builds the HUD prefab on a canvas of its own for one shape. GoogleTest makes a new fixture for
// each test and shape, so opening the layout editor in one test leaves the others' world
// untouched.
class HudFit : public ::testing::TestWithParam<Shape> {
protected:
    // Screen size and insets are set before any UI exists, and the component types are registered
    // before the prefab that is built from them is loaded. Each shape opens its prefs in a folder
    // of its own.
    HudFit() {
        log::SetConsoleEnabled(false);
        const Shape& s = GetParam();
        Screen::SetSize(s.width, s.height);
        Screen::SetSafeAreaInsets(s.insets);
        Resources::SetRoot(SHOOTER_ASSETS_DIR);
        Prefs::Open(FreshDir(std::string("hud-fit-") + s.name));
        RegisterUiTypes();
        RegisterControlsTypes();
        Registrar registrar;
        RegisterHud(registrar);
        InstallTweens(world);
        ui = InstallUi(world);
        // The main scene's canvas.
        GameObject* go = world.CreateObject("Canvas");
        go->AddComponent<RectTransform>();
        canvas = go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        // This is the size of the 16x9 shape; the other shapes differ from it and so put the
        // scaler to work.
        scaler->SetReferenceResolution({1280, 720});
        scaler->SetMatchWidthOrHeight(0.5f);
        // A root whose frame counter is on, so the HUD shows it.
        world.CreateObject("Game")->AddComponent<GameRoot>()->ShowFps = true;
        // Steps the world once with the frame counter already switched on, before the HUD is
        // created.
        Frame();
        panel = Instantiate(Resources::Load("Prefabs/Ui/HUD/PlayerHud"), &go->transform())->GetComponent<PlayerHudPanel>();
        // Everything that can show at once: all three keys, the frame counter, the weapon strip.
        for (auto card : {panel->RedCard, panel->BlueCard, panel->YellowCard}) card->SetActive(true);
        panel->ShowWeaponChanger({{true, true, true, true, true, true}, 1});
        // The cards and the strip were only just switched on; this step comes before a test reads
        // any rectangle.
        Frame();
    }
    // The insets are held by Screen, not by the fixture, and would carry over into later tests in
    // the same process.
    ~HudFit() override { Screen::SetSafeAreaInsets({}); }
    void Frame() { world.Step(1.0f / 60); }

    // The origin is the bottom left corner with y pointing up, so the bottom inset gives y and
    // both insets reduce the height: 40 below and 80 above on a screen 1560 high leave y = 40 and
    // a height of 1440.
    Rect SafeArea() const {
        const Shape& s = GetParam();
        return {s.insets.left, s.insets.bottom, s.width - s.insets.left - s.insets.right,
                s.height - s.insets.top - s.insets.bottom};
    }

    // A missing or hidden element ends the check at once, since its rectangle would mean nothing.
    // Misplaced elements are only noted, so that one run reports all of them.
    void ExpectFits(std::span<const char* const> paths) {
        std::vector<Rect> rects;
        for (const char* path : paths) {
            const Transform* t = panel->transform().Find(path);
            ASSERT_NE(t, nullptr) << path;
            ASSERT_TRUE(t->gameObject().activeInHierarchy()) << path << " is not showing";
            // One rectangle is added per path, in order, so rects[i] belongs to paths[i] in the
            // messages below.
            rects.push_back(t->gameObject().GetComponent<RectTransform>()->worldRect());
            EXPECT_TRUE(Inside(rects.back(), SafeArea())) << path << " " << Describe(rects.back()) << " leaves the safe area "
                                                          << Describe(SafeArea());
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            // Starting at i + 1 compares each pair once and never an element with itself: the 12
            // elements in play make 66 pairs.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << paths[i] << " " << Describe(rects[i]) << " overlaps "
                                                          << paths[j] << " " << Describe(rects[j]);
            }
        }
    }

    World world;
    // These point to objects that belong to `world` and are valid only as long as it lives.
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
    PlayerHudPanel* panel = nullptr;
};

TEST_P(HudFit, InPlayNothingOverlapsOrLeavesTheSafeArea) { ExpectFits(kInPlay); }

TEST_P(HudFit, InTheLayoutEditorNothingOverlapsOrLeavesTheSafeArea) {
    // Opens the editor through the HUD's own button, then steps a frame before measuring.
    panel->ControlSetupButton->Press();
    Frame();
    ExpectFits(kInEditor);
}

// Takes only the shape from the fixture: the picture comes from running the game itself with a
// command line, in a data folder apart from the fixture's prefs. The test checks the exit code and
// the picture's size; how it looks is left to a person.
TEST_P(HudFit, PicturedOverTheTestRoom) {
    const Shape& s = GetParam();
    const auto shot = fs::path(SHOOTER_BINARY_DIR) / "visual" / fmt::format("hud-{}.png", s.name);
    fs::create_directories(shot.parent_path());
    const std::string screen =
        s.device ? fmt::format("--device {}", s.device) : fmt::format("--width {} --height {}", s.width, s.height);
    const Result r = Shooter(fmt::format("--headless --scene TestRoom --frames 20 {} --screenshot {} --data-dir {}",
                                         screen, shot.string(), FreshDir(std::string("hud-shot-") + s.name).string()));
    // Stops here on failure, with the game's output, before trying to load a screenshot that may
    // not have been written.
    ASSERT_EQ(r.code, 0) << r.output;
    const visualtest::Picture picture = visualtest::Picture::Load(shot);
    EXPECT_EQ(picture.width, s.width);
    EXPECT_EQ(picture.height, s.height);
}

// Runs the three tests for each of the five shapes, 15 in all, and ends each test's name with the
// shape's, such as "/phone", instead of an index.
INSTANTIATE_TEST_SUITE_P(Shapes, HudFit, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
