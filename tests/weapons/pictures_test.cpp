// What a player sees of a shot in the test room, drawn offscreen by the real
// renderer. Each thing is judged where it draws: its picture is compared
// with the same frame of an identical run in which only that thing is not
// drawn. The pictures go to <build>/visual for a person to look at (the
// weapons' also to docs/).

#include "weapons_run.h"

#include "../visual/picture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

#include <filesystem>
#include <functional>

using visualtest::Picture;
using visualtest::Region;
using weaponstest::WeaponsRun;

namespace {

constexpr int kFrames = 40;

struct Shot {
    const char* name;
    int weapon;
    engine::Vec3 aim;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

const Shot kPistol{"pistol", 1, {-2.2f, 1.2f, 3}};

using Step = std::function<void(WeaponsRun&)>;

// Plays `shot` in a fresh room and reads the picture of the frame after it
// (the flash shows for a moment): `before` runs once the weapon is up and
// aimed, `after` once the picture is taken.
Picture PlayShot(const Shot& shot, const std::string& file, const Step& before, const Step& after = {}) {
    const auto path = std::filesystem::path(SHOOTER_BINARY_DIR) / "visual" / file;
    std::filesystem::remove(path);
    {
        WeaponsRun w("", kFrames, path);
        Weapon& weapon = w.weapon(shot.weapon);
        w.Draw(weapon);
        w.Aim(shot.aim);
        before(w);
        EXPECT_TRUE(w.Until([&] { return engine::Time::frameCount() + 2 >= static_cast<uint64_t>(kFrames); }));
        weapon.Shoot();
        w.Frames(3);
        if (after) after(w);
    }
    return Picture::Load(path);
}

void Nothing(WeaponsRun&) {}

// Where a UI element lies in a picture of the screen (top-left origin).
Region ScreenRegion(const engine::RectTransform& rt) {
    const engine::Rect r = rt.worldRect();
    const int height = engine::Screen::height();
    return {static_cast<int>(r.xMin()), height - static_cast<int>(r.yMax()), static_cast<int>(r.xMax()),
            height - static_cast<int>(r.yMin())};
}

class WeaponPictures : public ::testing::TestWithParam<Shot> {};

TEST_P(WeaponPictures, TheModelDrawsInTheLowerRight) {
    const Shot& shot = GetParam();
    const std::string name = std::string("weapon-") + shot.name;
    const Picture shown = PlayShot(shot, name + ".png", Nothing);
    const Picture hidden = PlayShot(shot, name + "-hidden.png", [&](WeaponsRun& w) {
        // With its muzzle flash, which is asleep until the shot.
        for (auto* r : w.weapon(shot.weapon).assignedModel->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            r->SetEnabled(false);
        }
    });
    ASSERT_FALSE(shown.empty() || hidden.empty());

    int lit = 0;  // the room itself is drawn
    for (size_t i = 0; i < shown.rgb.size(); i += 3) lit += shown.rgb[i] + shown.rgb[i + 1] + shown.rgb[i + 2] > 60;
    EXPECT_GT(lit, shown.width * shown.height / 2);

    // Held low on the right, and nothing else in the picture changes.
    const Region lowerRight{shown.width / 2, shown.height / 2, shown.width, shown.height};
    const int inside = shown.Differing(hidden, lowerRight);
    EXPECT_GT(inside, lowerRight.Area() / 100) << lowerRight;
    EXPECT_EQ(shown.Differing(hidden, shown.All()), inside);
}

INSTANTIATE_TEST_SUITE_P(ThreeWeapons, WeaponPictures,
                         ::testing::Values(kPistol, Shot{"shotgun", 2, {-1.6f, 0.6f, -3.5f}},
                                           Shot{"plasmagun", 5, {2.4f, 1.2f, 5.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HudPicture, TheAmmunitionCounterShowsTheRoundsLeftAfterAShot) {
    std::string text;
    Region label{};
    const Picture shown = PlayShot(kPistol, "hud-ammo.png", Nothing, [&](WeaponsRun& w) {
        const engine::Ref<engine::Text>& ammo = w.run.hud().Ammo;
        ASSERT_TRUE(ammo) << "the HUD template has no ammunition counter";
        ASSERT_TRUE(ammo->gameObject().activeInHierarchy());
        text = ammo->text();
        label = ScreenRegion(*ammo->gameObject().GetComponent<engine::RectTransform>());
    });
    const Picture hidden = PlayShot(kPistol, "hud-ammo-hidden.png", [](WeaponsRun& w) {
        if (w.run.hud().Ammo) w.run.hud().Ammo->SetEnabled(false);
    });
    ASSERT_FALSE(shown.empty() || hidden.empty());

    EXPECT_EQ(text, "49");
    // The digits draw inside the label, on screen, and nothing else changes.
    ASSERT_GT(label.Area(), 0);
    EXPECT_GE(label.x0, 0);
    EXPECT_LE(label.x1, shown.width);
    EXPECT_GE(label.y0, 0);
    EXPECT_LE(label.y1, shown.height);
    const int inside = shown.Differing(hidden, label);
    EXPECT_GT(inside, label.Area() / 20) << label;
    EXPECT_EQ(shown.Differing(hidden, shown.All()), inside);
}

}  // namespace
