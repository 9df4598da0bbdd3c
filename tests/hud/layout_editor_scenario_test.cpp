// The layout editor played by an input script through the real executable:
// the player opens the editor, drags the fire button somewhere else, makes
// it larger by two of its edges and leaves; the game starts again, and the
// button is where it was left, as large as it was made.

#include "hud/hud_layout.h"
#include "hud/ui_position_element.h"
#include "platform/prefs/prefs.h"
#include "../app/app_run.h"
#include "../visual/picture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// The test room at 1280 × 720: the canvas is at scale 1, pixels are units.
// The fire button starts 170 across with its centre at (1150, 570).
const char* const kEditScript =
    "10 touch_down 0 1140 56\n"  // EDIT, top right
    "11 touch_up 0\n"
    "20 touch_down 0 1150 570\n"  // the whole button, by its centre, clear of the editor's panel
    "21 touch_move 0 1100 568\n"
    "22 touch_move 0 950 565\n"
    "23 touch_move 0 800 562\n"
    "24 touch_move 0 700 560\n"
    "26 touch_up 0\n"
    "30 touch_down 0 700 475\n"  // its top edge, 60 up
    "31 touch_move 0 700 450\n"
    "32 touch_move 0 700 420\n"
    "33 touch_move 0 700 415\n"
    "35 touch_up 0\n"
    "40 touch_down 0 785 530\n"  // its right edge, 60 out
    "41 touch_move 0 820 530\n"
    "42 touch_move 0 845 530\n"
    "44 touch_up 0\n"
    "50 touch_down 0 1140 56\n"  // NEXT
    "51 touch_up 0\n"
    "55 touch_down 0 1140 56\n"  // DONE
    "56 touch_up 0\n";

bool FireRed(const visualtest::Rgb& c) { return c.r > c.g + 70 && c.r > c.b + 70; }

TEST(LayoutEditor, AButtonMovedAndGrownStaysSoAfterARestart) {
    const fs::path data = FreshDir("layout-editor");
    fs::create_directories(data);
    const fs::path script = data / "edit.txt";
    std::ofstream(script) << kEditScript;
    const Result edit = Shooter(fmt::format("--headless --scene TestRoom --frames 70 --input {} --data-dir {}",
                                            script.string(), data.string()));
    ASSERT_EQ(edit.code, 0) << edit.output;

    UiPositionSave fire;
    {
        engine::Prefs prefs(data);
        const HudLayoutRead read = ReadHudLayout(prefs.GetString(UiPositionElement::kPrefsKey));
        ASSERT_TRUE(read.layout) << read.error << "\n" << edit.output;
        auto it = std::find_if(read.layout->items.begin(), read.layout->items.end(),
                               [](const UiPositionSave& s) { return s.Name == "Fire"; });
        ASSERT_NE(it, read.layout->items.end());
        fire = *it;
    }
    // Moved by (-450, +10), then grown 60 up and 60 right: the centre moved half of each.
    EXPECT_NEAR(fire.Scale.x, 230, 6);
    EXPECT_NEAR(fire.Scale.y, 230, 6);
    EXPECT_NEAR(fire.Position.x, -130 - 450 + 30, 8);
    EXPECT_NEAR(fire.Position.y, 150 + 10 + 30, 8);

    const fs::path shot = data / "restarted.png";
    const Result again = Shooter(fmt::format("--headless --scene TestRoom --frames 20 --screenshot {} --data-dir {}",
                                             shot.string(), data.string()));
    ASSERT_EQ(again.code, 0) << again.output;
    EXPECT_NE(again.output.find("> Setup succesful"), std::string::npos);
    const visualtest::Picture picture = visualtest::Picture::Load(shot);
    ASSERT_FALSE(picture.empty());
    const int cx = 1280 + static_cast<int>(fire.Position.x), cy = 720 - static_cast<int>(fire.Position.y);
    // Below its label, which is white.
    EXPECT_TRUE(FireRed(picture.At(cx, cy + 45))) << "the button where it was left, " << picture.At(cx, cy + 45);
    const int edge = static_cast<int>(fire.Scale.x / 2) - 12;
    EXPECT_TRUE(FireRed(picture.At(cx + edge, cy))) << "as wide as it was made";
    EXPECT_TRUE(FireRed(picture.At(cx, cy - edge))) << "as tall as it was made";
    EXPECT_FALSE(FireRed(picture.At(1150, 570))) << "and no longer where it started";
}

}  // namespace
