// Three weapons firing in the test room, drawn offscreen by the real
// renderer. The pictures go to <build>/visual for a person to look at (and
// to docs/); the test checks only that the frame was drawn.

#include "weapons_run.h"

#include <stb_image.h>

#include <filesystem>

using weaponstest::WeaponsRun;

namespace {

constexpr int kFrames = 40;

struct Shot {
    const char* file;
    int weapon;
    engine::Vec3 aim;
};

class WeaponPictures : public ::testing::TestWithParam<Shot> {};

TEST_P(WeaponPictures, FiringIsDrawn) {
    const Shot& shot = GetParam();
    const auto dir = std::filesystem::path(SHOOTER_BINARY_DIR) / "visual";
    std::filesystem::create_directories(dir);
    const auto file = dir / shot.file;
    std::filesystem::remove(file);
    {
        WeaponsRun w("", kFrames, file);
        w.Draw(w.weapon(shot.weapon));
        w.Aim(shot.aim);
        // Fire on the frame before the picture: the flash shows for a moment.
        ASSERT_TRUE(w.Until([&] { return engine::Time::frameCount() + 2 >= static_cast<uint64_t>(kFrames); }));
        w.weapon(shot.weapon).Shoot();
        w.Frames(3);
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << file;
    int lit = 0;
    for (int i = 0; i < width * height; ++i) lit += pixels[i * 3] + pixels[i * 3 + 1] + pixels[i * 3 + 2] > 60;
    stbi_image_free(pixels);
    EXPECT_GT(lit, width * height / 2);
}

INSTANTIATE_TEST_SUITE_P(ThreeWeapons, WeaponPictures,
                         ::testing::Values(Shot{"weapon-pistol.png", 1, {-2.2f, 1.2f, 3}},
                                           Shot{"weapon-shotgun.png", 2, {-1.6f, 0.6f, -3.5f}},
                                           Shot{"weapon-plasmagun.png", 5, {2.4f, 1.2f, 5.5f}}),
                         [](const auto& info) { return std::to_string(info.param.weapon); });

}  // namespace
