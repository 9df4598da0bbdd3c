// What a player sees of each monster kind in the arena, drawn offscreen by
// the real renderer: the monster is woken in front of the player and drawn
// coming at it. The picture of each kind is compared with the same frame
// without the monster's body, and goes to <build>/visual for a
// person to look at (the ones in docs/ are copied from there).

#include "arena_run.h"

#include "../player/room_root.h"
#include "../visual/picture.h"
#include "platform/render/mesh_renderer.h"

#include <filesystem>

using engine::Vec3;
using visualtest::Picture;

namespace {

// The arena with the room's own root in place of the game's.
class ArenaRoomRun : public testroom::SceneRun {
public:
    ArenaRoomRun(const std::string& script, int frames, std::filesystem::path screenshot, const std::string& scene)
        : SceneRun(RegisterRoomTypes, script, frames, std::move(screenshot), scene) {}
    engine::Transform& body() { return RoomRoot::Instance()->player->playerPrefab->transform(); }
};
using ArenaRun = monsterstest::ArenaRun<ArenaRoomRun>;

constexpr int kFrames = 200;  // past the appear effect

struct Sight {
    const char* name;
    int unit;
    Vec3 eye;  // where the player stands
    int frames = kFrames;
};

void PrintTo(const Sight& s, std::ostream* os) { *os << s.name; }

Picture Draw(const Sight& s, const std::string& file, bool hideBody) {
    const auto path = std::filesystem::path(SHOOTER_BINARY_DIR) / "visual" / file;
    std::filesystem::remove(path);
    {
        ArenaRun arena("", s.frames, path);
        Settings::Setting_AutoFire.SetValue(false);
        Monster& m = arena.Unit(s.unit);
        arena.Stand(s.eye, m.transform().position());
        m.CreateUnit();
        m.NavMesh->SetSpeed(0.5f);  // it keeps coming, slowly enough to stay in the picture
        if (hideBody) {
            for (auto* r : m.MonsterPrefab->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(false);
        }
        arena.run.Frames(s.frames);
    }
    return Picture::Load(path);
}

class MonsterPictures : public ::testing::TestWithParam<Sight> {};

TEST_P(MonsterPictures, TheBodyDrawsWhereTheMonsterStands) {
    const Sight& s = GetParam();
    const std::string name = std::string("monster-") + s.name;
    const Picture shown = Draw(s, name + ".png", false);
    const Picture hidden = Draw(s, name + "-hidden.png", true);
    ASSERT_FALSE(shown.empty() || hidden.empty());
    // The body covers a good part of the middle of the screen.
    const visualtest::Region middle{shown.width / 4, shown.height / 8, shown.width * 3 / 4, shown.height * 7 / 8};
    EXPECT_GT(shown.Differing(hidden, middle), middle.Area() / 50);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MonsterPictures,
                         ::testing::Values(Sight{"chicken", monsterstest::kChicken, {-9, 0.95f, -9.5f}},
                                           Sight{"boss", monsterstest::kBoss, {0, 0.95f, 15.5f}},
                                           Sight{"hatcher", monsterstest::kHatcher, {13, 2.15f, -5.5f}},
                                           // Before its first warp takes it away, inside the warp's light.
                                           Sight{"alien", monsterstest::kAlien, {8, 0.95f, -16}, 28},
                                           Sight{"poltergeist", monsterstest::kPoltergeist, {-12, 0.95f, 5.5f}},
                                           Sight{"candle", monsterstest::kCandle, {0, 0.95f, 5.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
