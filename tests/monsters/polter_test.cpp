// The poltergeist from its template: the plain walking thrower. It walks
// (pose RUN) while the player is out of reach, stops in sight and range,
// turns toward the player and throws its spinning plate.

#include "kind_run.h"

#include "monsters/monster_polter.h"

using engine::Vec3;
using monsterstest::KindRun;

namespace {

constexpr const char* kPolter = "Prefabs/Monsters/MonsterPolter";

class Polters : public KindRun {};

TEST_F(Polters, ItDriftsUpStopsInRangeAndThrowsAPlateThroughTheArmor) {
    SetVitals(100, 50);
    MonsterPolter& p = AppearedKind<MonsterPolter>(kPolter, Body() + Vec3{0, 0, 17});
    p.transform().SetRotation(engine::Quat::Euler(0, 90, 0));  // looking away
    Seconds(0.5f);
    EXPECT_EQ(p.aiState, MonsterPolter::AiState::Follow);
    EXPECT_TRUE(p.animator->GetBool("RUN"));
    ASSERT_TRUE(Until([&] { return p.aiState != MonsterPolter::AiState::Follow; }, 600));
    EXPECT_LT(Vec3::Distance(p.transform().position(), Body()), p.minDistanceToAttack);
    EXPECT_TRUE(p.NavMesh->isStopped());
    ASSERT_TRUE(Until([&] { return Active("Prefabs/Bullets/PolterPlate") == 1; }, 10));
    Frames(1);
    EXPECT_EQ(Sounds("PolterThrow"), 1);  // the throw's clip plays it
    ASSERT_TRUE(Until([&] { return player().health() < 100; }, 120));
    EXPECT_EQ(player().armor(), 20);  // 30 into the armor, half of it into health
    EXPECT_EQ(player().health(), 85);
    EXPECT_EQ(Active("Prefabs/Effects/Monsters/PlateShards"), 2);  // on contact, and once more for hitting the player
    const Vec3 toPlayer = (Vec3{Body().x, p.transform().position().y, Body().z} - p.transform().position()).Normalized();
    EXPECT_GT(Vec3::Dot(p.transform().forward(), toPlayer), 0.99f);
}

TEST_F(Polters, InSightButNotStrictlyCloserItKeepsWalking) {
    MonsterPolter& p = AppearedKind<MonsterPolter>(kPolter, Body() + Vec3{0, 0, 17});
    p.NavMesh->SetSpeed(0);  // stays where it stands
    p.minDistanceToAttack = Vec3::Distance(p.transform().position(), Body());
    Seconds(1);
    EXPECT_EQ(p.aiState, MonsterPolter::AiState::Follow);
    EXPECT_TRUE(p.animator->GetBool("RUN"));
}

}  // namespace
