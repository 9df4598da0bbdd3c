// The net under a level, in the test level played by the whole game: a
// player who gets onto the annex floor while the annex sleeps falls through
// it and is put back where it stood, with the level named in the log,
// nothing lost and nothing saved.

#include "test_room_run.h"

#include "core/game/direct_start.h"
#include "culling/culling_manager.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"

#include <fmt/format.h>

using engine::Vec3;
using testroom::TestRoomRun;

namespace {

bool Showing(const std::string& group) {
    for (const CullingManager::CullingGroup& g : CullingManager::Instance()->CullingGroups) {
        if (g.GroupName == group) return g.isVisible;
    }
    return false;
}

}  // namespace

TEST(FallRescueInALevel, AFallThroughASleepingSectionComesBackWhereThePlayerStood) {
    TestRoomRun run("", -1, {}, "MainScene");
    DirectStart::RequestNewGame(TestRoomRun::TestLevel(), 1);
    run.Frames(40);
    Player& player = run.player();
    const Vec3 stood = run.body().position();
    const int vitals = player.health() + player.armor();
    const std::string lastSave = Settings::Setting_LastSave.Value();
    ASSERT_FALSE(Showing("annex"));

    // Onto the annex floor, as a gap in its show volume would let a player.
    run.body().SetPosition({14.5f, 0.92f, 0});
    bool fell = false;
    for (int i = 0; i < 300 && !run.log.Contains("[PLAYER] > Fell out"); ++i) {
        run.Frames(1);
        fell |= run.body().position().y < -3;
    }
    ASSERT_TRUE(fell);
    EXPECT_TRUE(run.log.Contains(fmt::format("[PLAYER] > Fell out of the level 'Test Level' from ({:.1f}, {:.1f}, {:.1f})",
                                             stood.x, stood.y, stood.z)));
    run.Frames(30);
    EXPECT_LT(Vec3::Distance(run.body().position(), stood), 0.1f);
    EXPECT_EQ(run.game().mainPlayer.get(), &player);
    EXPECT_EQ(player.health() + player.armor(), vitals);
    EXPECT_EQ(Settings::Setting_LastSave.Value(), lastSave);
    EXPECT_FALSE(SaveManager::HasSlot(0));
    EXPECT_FALSE(run.log.Contains("GAME SAVED"));
}
