// Level sections gathered by name, shown and hidden by trigger volumes,
// and the per-layer view distances.

#include "culling/culling_manager.h"
#include "culling/culling_triggers.h"
#include "culling/layer_clip.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// A world with one CullingManager. Pieces are told apart by name alone, since the group is read
// from the name, and they must exist before a test calls FindAllCullingObject, which gathers them.
struct Sections : ::testing::Test {
    Sections() {
        engine::log::SetConsoleEnabled(false);
        culling = world.CreateObject("Culling")->AddComponent<CullingManager>();
    }
    engine::GameObject* Piece(const std::string& name) { return world.CreateObject(name); }
    Names Visible() { return culling->GetEnabledGroups().value_or(Names{"<none>"}); }

    engine::World world;
    CullingManager* culling = nullptr;
};

// An empty group name and no group are different results: "Hall [culling:]" gives an empty string,
// while a name without the marker asked for gives nullopt, even if it carries the other marker.
TEST_F(Sections, GroupNamesComeFromEitherMarkerUpToTheLastBracket) {
    const struct {
        const char* name;
        const char* marker;
        std::optional<std::string> group;
    } cases[] = {
        {"Hall [culling:east]", "[culling:", "east"},
        {"Hall [culling_east]", "[culling_", "east"},
        {"Hall [culling:east] [2]", "[culling:", "east] [2"},  // the name's last bracket ends it
        {"Hall [culling:]", "[culling:", ""},
        {"Hall", "[culling:", std::nullopt},
        {"Hall [culling_east]", "[culling:", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CullingManager::GroupNameIn(c.name, c.marker), c.group) << c.name;
}

TEST_F(Sections, GatheringShowsOnlyMainAndTriggersShowAndHide) {
    engine::GameObject* hall = Piece("Hall [culling:main]");
    engine::GameObject* crypt = Piece("Crypt [culling:crypt]");
    // The underscore marker leads to the same group as the colon one, so enabling "crypt" below
    // must show this lamp too.
    engine::GameObject* cryptLamp = Piece("Lamp [culling_crypt]");
    engine::GameObject* tower = Piece("Tower [culling:tower]");
    Piece("Unmarked");
    culling->FindAllCullingObject();
    EXPECT_EQ(Visible(), Names{"main"});
    EXPECT_TRUE(hall->activeSelf());
    EXPECT_FALSE(crypt->activeSelf() || cryptLamp->activeSelf() || tower->activeSelf());

    // EnableGroup adds to what is shown: main stays visible, and CurrentState takes the new
    // group's name.
    culling->EnableGroup("crypt");
    EXPECT_EQ(Visible(), (Names{"main", "crypt"}));
    EXPECT_TRUE(cryptLamp->activeSelf());
    EXPECT_EQ(culling->CurrentState, "crypt");
    culling->DisableGroup("main");
    EXPECT_EQ(Visible(), Names{"crypt"});
    culling->EnableGroupAndDisableOther("tower");
    EXPECT_EQ(Visible(), Names{"tower"});
    culling->EnableGroupAndDisableOther("nowhere");  // no such group: all hidden
    EXPECT_TRUE(Visible().empty());
}

TEST_F(Sections, InactiveObjectsAreNotGatheredAndALevelWithoutMainHidesAll) {
    engine::GameObject* asleep = Piece("Vault [culling:vault]");
    asleep->SetActive(false);
    engine::GameObject* crypt = Piece("Crypt [culling:crypt]");
    // The sleeping vault forms no group, so only the crypt's is left. With no "main" to keep on,
    // gathering hides that one as well.
    culling->FindAllCullingObject();
    EXPECT_TRUE(Visible().empty());
    EXPECT_FALSE(crypt->activeSelf());
    ASSERT_EQ(culling->CullingGroups.size(), 1u);
    EXPECT_EQ(culling->CullingGroups[0].GroupName, "crypt");
}

TEST_F(Sections, SwitchedOffEverythingIsLeftAlone) {
    engine::GameObject* crypt = Piece("Crypt [culling:crypt]");
    // Cleared before gathering, because gathering itself would already hide the crypt.
    culling->IsEnable = false;
    culling->FindAllCullingObject();
    culling->EnableGroupAndDisableOther("main");
    EXPECT_TRUE(crypt->activeSelf());
    EXPECT_EQ(culling->GetEnabledGroups(), std::nullopt);
}

// Adds a gathered level, with main shown and crypt hidden, and two colliders that differ in the
// "Player" tag. The tests call the trigger callbacks directly, so they need no physics step.
struct Volumes : Sections {
    Volumes() {
        Piece("Hall [culling:main]");
        crypt = Piece("Crypt [culling:crypt]");
        culling->FindAllCullingObject();
        engine::GameObject* body = Piece("Body");
        body->SetTag("Player");
        player = body->AddComponent<engine::BoxCollider>();
        stranger = Piece("Crate")->AddComponent<engine::BoxCollider>();
    }
    engine::GameObject* crypt = nullptr;
    engine::BoxCollider* player = nullptr;
    engine::BoxCollider* stranger = nullptr;
};

TEST_F(Volumes, AnEnableVolumeFiresOncePerStayAndCanHideTheRest) {
    auto* gate = Piece("Gate")->AddComponent<EnableCustomCullingTrigger>();
    gate->EnabledGroup = "crypt";
    // A collider without the "Player" tag neither fires the volume nor uses up its one firing: the
    // player's enter right after still works.
    gate->OnTriggerEnter(*stranger);
    EXPECT_FALSE(crypt->activeSelf());
    gate->OnTriggerEnter(*player);
    EXPECT_EQ(Visible(), (Names{"main", "crypt"}));

    // Hiding the crypt by hand makes a second firing visible, as it would bring the crypt back.
    culling->DisableGroup("crypt");
    gate->OnTriggerStay(*player);  // still the same stay: it does not fire again
    EXPECT_FALSE(crypt->activeSelf());
    gate->OnTriggerExit(*player);
    // With this set, the volume shows its own group alone, so main, visible until now, has to go.
    gate->IsDisableOther = true;
    gate->OnTriggerStay(*player);  // a stay noticed after leaving fires again
    EXPECT_EQ(Visible(), Names{"crypt"});
}

TEST_F(Volumes, ADisableVolumeHidesItsGroup) {
    auto* gate = Piece("Gate")->AddComponent<DisableCustomCullingTrigger>();
    gate->DisableGroup = "main";
    gate->OnTriggerEnter(*player);
    EXPECT_TRUE(Visible().empty());
    EXPECT_TRUE(gate->triggered);
    // triggered lasts as long as the stay: set on enter, cleared on exit.
    gate->OnTriggerExit(*player);
    EXPECT_FALSE(gate->triggered);
}

TEST(LayerClipTest, FarDetailLayersGetTheirDistances) {
    engine::World world;
    engine::GameObject* go = world.CreateObject("Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    auto* clip = go->AddComponent<LayerClip>();
    clip->camera = camera;
    // The distances are checked after a step, which gives LayerClip its chance to write them to
    // the camera. The list has one entry for each of 32 layers, and those without a distance of
    // their own, such as 0 and 25, hold 0.
    world.Step(1.0f / 60);
    ASSERT_EQ(camera->layerCullDistances.size(), 32u);
    EXPECT_EQ(camera->layerCullDistances[0], 0);
    EXPECT_EQ(camera->layerCullDistances[17], 75);
    EXPECT_EQ(camera->layerCullDistances[22], 10);
    EXPECT_EQ(camera->layerCullDistances[24], 50);
    EXPECT_EQ(camera->layerCullDistances[25], 0);
}

}  // namespace
