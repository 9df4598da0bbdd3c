// What a player sees of each kind, drawn offscreen by the real renderer in
// the test room: the monster appeared a few steps ahead, fighting. Its
// picture is compared with the same frame of an identical run in which its
// body is not drawn, so the kind is judged where it draws. The pictures go
// to <build>/visual for a person to look at, and to docs/.

#include "kind_run.h"

#include "../visual/picture.h"
#include "monsters/boom_candle.h"
#include "monsters/monster_alien.h"
#include "monsters/monster_hatcher.h"
#include "monsters/monster_polter.h"
#include "platform/render/mesh_renderer.h"

#include <filesystem>
#include <functional>

using engine::Vec3;
using visualtest::Picture;
using visualtest::Region;

namespace {

struct Kind {
    const char* name;
    const char* templatePath;
    Vec3 at;     // from the player's body
    int frames;  // of the run, the picture being the last
    std::function<Monster&(weaponstest::WeaponsRun&, const char*, Vec3)> place;
};

void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

template <class T>
Monster& Place(weaponstest::WeaponsRun& w, const char* path, Vec3 at) {
    return monsterstest::PlaceKind<T>(w, path, at, 990);
}

// The kind appears in a fresh room and fights until the picture is taken.
Picture Shoot(const Kind& kind, const std::string& file, bool hideBody) {
    const auto path = std::filesystem::path(SHOOTER_BINARY_DIR) / "visual" / file;
    std::filesystem::remove(path);
    {
        weaponstest::WeaponsRun w("", kind.frames, path);
        w.run.player().Immortal = true;
        Monster& m = kind.place(w, kind.templatePath, w.run.body().position() + kind.at);
        if (hideBody) {
            for (auto* r : m.MonsterPrefab->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(false);
        }
        m.CreateUnit();
        m.EnableMonster();
        while (w.run.Frames(1)) {
        }
    }
    return Picture::Load(path);
}

class KindPictures : public ::testing::TestWithParam<Kind> {};

TEST_P(KindPictures, TheBodyDrawsAheadOfThePlayer) {
    const Kind& kind = GetParam();
    const std::string name = std::string("monster-") + kind.name;
    const Picture shown = Shoot(kind, name + ".png", false);
    const Picture hidden = Shoot(kind, name + "-hidden.png", true);
    ASSERT_FALSE(shown.empty() || hidden.empty());
    const Region middle{shown.width / 4, shown.height / 6, shown.width * 3 / 4, shown.height * 5 / 6};
    EXPECT_GT(shown.Differing(hidden, middle), middle.Area() / 100) << middle;
    std::filesystem::copy_file(std::filesystem::path(SHOOTER_BINARY_DIR) / "visual" / (name + ".png"),
                               std::filesystem::path(SHOOTER_ASSETS_DIR) / ".." / "docs" / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(
    FourKinds, KindPictures,
    // Each when it shows best: the hatcher and the poltergeist once their summoning has faded,
    // the alien throwing as it is about to warp, the candle on its way.
    ::testing::Values(Kind{"hatcher", "Prefabs/Monsters/MonsterHatcher", {0.6f, 0, 4.5f}, 230, Place<MonsterHatcher>},
                      Kind{"alien", "Prefabs/Monsters/MonsterAlien", {0.4f, 0, 4.5f}, 36, Place<MonsterAlien>},
                      Kind{"poltergeist", "Prefabs/Monsters/MonsterPolter", {0.5f, 0, 4.5f}, 240, Place<MonsterPolter>},
                      Kind{"candle", "Prefabs/Monsters/BoomCandle", {0.3f, 0, 10}, 110, Place<BoomCandle>}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
