// The way out that opens when its boss falls: its two looks follow its unit
// state, whatever sets it (a unit's wiring, a save), and in the Nest a
// player standing in the exit room sees the dark hatch turn into a lit pad.
// The Nest's two pictures go to <build>/visual for a person to look at (the
// ones in docs/levels are copied from there).

#include "world_run.h"

#include "../visual/picture.h"
#include "core/levels/level_manager.h"
#include "culling/culling_manager.h"
#include "monsters/monster_chicken.h"
#include "platform/physics/collider.h"
#include "world/sealed_end.h"

#include <filesystem>

using engine::Quat;
using engine::Vec3;

namespace {

struct SealedEndLook : worldtest::WorldRun {
    // High above the player, so that armed it waits instead of ending the game.
    SealedEnd& Place() {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/Units/SealedEnd"),
                                                     run.body().position() + Vec3{0, 30, 0}, Quat::Identity());
        run.Frames(2);
        return *go->GetComponent<SealedEnd>();
    }
    static bool Armed(const SealedEnd& end) { return end.GetComponent<engine::BoxCollider>()->enabled(); }
    static void ExpectShut(const SealedEnd& end) {
        EXPECT_TRUE(end.Shut->activeSelf());
        EXPECT_FALSE(end.Open->activeSelf());
        EXPECT_FALSE(Armed(end));
    }
    static void ExpectOpen(const SealedEnd& end) {
        EXPECT_FALSE(end.Shut->activeSelf());
        EXPECT_TRUE(end.Open->activeSelf());
        EXPECT_TRUE(Armed(end));
    }
};

TEST_F(SealedEndLook, ShutUntilCreatedThenOpenWithOneSoundAndSavedOpen) {
    SealedEnd& end = Place();
    ExpectShut(end);
    // Listed by two units' wiring, and woken by an onCreate that arms nothing first.
    end.CreateUnit();
    end.CreateUnit();
    run.Frames(1);
    ExpectOpen(end);
    EXPECT_EQ(end.GetSave().State, "Enable");  // a save made now keeps the way out open
    EXPECT_EQ(run.ActiveSounds("OpenDoor"), 1);
}

// The unit goes when the player walks in, and the end screen comes a few
// seconds later: the lit pad stays lit meanwhile.
TEST_F(SealedEndLook, TheLitLookOutlastsTheWayOutWhenItIsTaken) {
    SealedEnd& end = Place();
    end.CreateUnit();
    run.Frames(1);
    engine::GameObject& open = *end.Open;
    end.RemoveUnit();
    run.Frames(1);
    EXPECT_FALSE(end.gameObject().activeSelf());
    EXPECT_TRUE(open.activeInHierarchy());
}

TEST_F(SealedEndLook, ASaveRestoresEitherLookWithoutASound) {
    SealedEnd& end = Place();
    end.SetState("Enable");
    run.Frames(1);
    ExpectOpen(end);
    end.SetState("Disable");
    run.Frames(1);
    ExpectShut(end);
    EXPECT_EQ(run.ActiveSounds("OpenDoor"), 0);
}

// ---- The Nest -------------------------------------------------------------------

constexpr int kFrames = 360;

int NestIndex() {
    const std::vector<Level>& levels = LevelManager::Instance()->AllLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].SceneName == "Nest") return static_cast<int>(i);
    }
    return -1;
}

// Where the player stands for a picture: eyes, yaw, and pitch up (as --camera takes them).
struct View {
    Vec3 eye;
    float yaw, pitch;
};
// A step inside the exit room, looking down at the way out.
const View kExitRoom{{0, 1.6f, 122.5f}, 0, -18};
// On the boss's dais, between the eggs, at the exit's door.
const View kArena{{0, 1.9f, 104}, 0, 0};

// The Nest's last frame from `view`, with the boss dead or not.
visualtest::Picture NestEnd(const View& view, bool bossDead, const std::string& file) {
    const auto path = std::filesystem::path(SHOOTER_BINARY_DIR) / "visual" / file;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    {
        testroom::TestRoomRun run("", kFrames, path, "MainScene");
        DirectStart::RequestNewGame(NestIndex(), 1);
        for (int i = 0; i < 200 && !(run.game().mainPlayer && run.player().Enable()); ++i) run.Frames(1);
        EXPECT_TRUE(run.game().mainPlayer && run.player().Enable());
        if (!run.game().mainPlayer) return {};
        for (CullingManager::CullingGroup& g : CullingManager::Instance()->CullingGroups) g.SetVisible(true);
        GMSPlayer& body = run.controller();
        run.body().SetPosition(view.eye - Vec3{0, body.playerViewYOffset, 0});
        run.body().SetRotation(Quat::Euler(0, view.yaw, 0));
        body.playerView->transform().SetRotation(Quat::Euler(-view.pitch, view.yaw, 0));
        if (bossDead) {
            for (MonsterChicken* m : run.world().FindObjectsOfType<MonsterChicken>()) {
                // Without the little one it leaves, which would come for the player.
                if (!m->IsBoss) continue;
                m->SpawnLittleMonstersAfter = false;
                m->RemoveUnit();
            }
        }
        while (run.Frames(1)) {
        }
    }
    return visualtest::Picture::Load(path);
}

// The middle of the view, where the way out lies: dark shut, bright open.
TEST(NestEnd, TheHatchTurnsIntoALitPadWhenTheBossFalls) {
    const visualtest::Picture shut = NestEnd(kExitRoom, false, "Nest-end-shut.png");
    const visualtest::Picture open = NestEnd(kExitRoom, true, "Nest-end-open.png");
    ASSERT_FALSE(shut.empty() || open.empty());
    const visualtest::Region middle{open.width / 4, open.height / 3, open.width * 3 / 4, open.height * 2 / 3};
    EXPECT_GT(open.Differing(shut, middle), middle.Area() / 4);
    EXPECT_GT(open.Brighter(170, 4), shut.Brighter(170, 4) + 500);
}

// The exit's door opens with the boss's death, and the light shows through it across the arena.
TEST(NestEnd, TheLitExitShowsAcrossTheArena) {
    const visualtest::Picture shut = NestEnd(kArena, false, "Nest-end-arena-shut.png");
    const visualtest::Picture open = NestEnd(kArena, true, "Nest-end-arena-open.png");
    ASSERT_FALSE(shut.empty() || open.empty());
    const visualtest::Region door{open.width * 15 / 32, open.height * 7 / 16, open.width * 17 / 32, open.height * 9 / 16};
    EXPECT_GT(open.Differing(shut, door), door.Area() / 5);
}

}  // namespace
