// Doors, their key triggers and wall switches, the use ray, the death and
// exit volumes and the message line, on the test level's own red door,
// exit door and switch.

#include "world_run.h"

#include "core/game/game.h"
#include "culling/culling_manager.h"
#include "persistence/save_manager.h"
#include "persistence/unit_editor.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "world/door_item.h"
#include "world/door_trigger.h"
#include "world/sealed_end.h"
#include "world/switch.h"

namespace {

using worldtest::WorldRun;

constexpr int kRedDoor = 200, kExitDoor = 201, kSwitch = 202;

struct Doors : WorldRun {
    // Use pressed every tenth frame: whatever the ray rests on gets pressed within ten frames.
    Doors() : WorldRun("20-2000/10 key_tap R\n") { CullingManager::Instance()->EnableGroup("annex"); }
    Door_Item& Door(int id) { return *UnitEditor::FindById(id)->GetComponent<Door_Item>(); }
    DigitalSwitch& Lever() { return *UnitEditor::FindById(kSwitch)->GetComponent<DigitalSwitch>(); }
    float PanelHeight(int id) { return Door(id).DoorPlane->transform().position().y; }
    // The player placed at a point, facing along +x (the level's east).
    void StandAt(engine::Vec3 p, float yaw = 90) {
        run.body().SetPosition(p);
        run.body().SetRotation(engine::Quat::Euler(0, yaw, 0));
        run.Frames(3);
    }
    // The centre message line's texts on screen.
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (auto* t : run.world().FindObjectsOfType<engine::Text>()) {
            const std::string& n = t->transform().parent() ? t->transform().parent()->gameObject().name() : "";
            if (n.starts_with("InfoTriggerText")) out.push_back(t->text());
        }
        return out;
    }
};

TEST_F(Doors, ARedDoorRefusesThePlayerWithoutTheKeyAndOpensWithIt) {
    StandAt({8.5f, 0.95f, 0});
    EXPECT_EQ(Door(kRedDoor).State, "Close");
    EXPECT_EQ(Messages(), std::vector<std::string>{"YOU NEED THE RED KEY"});
    StandAt({5, 0.95f, 0});  // out of the volume: the message goes
    EXPECT_TRUE(Messages().empty());

    player().SetRedKey(true);
    StandAt({8.5f, 0.95f, 0});
    EXPECT_EQ(Door(kRedDoor).State, "Opening");
    EXPECT_TRUE(Messages().empty());
    run.Frames(100);  // 1.5 s up
    EXPECT_EQ(Door(kRedDoor).State, "Open");
    EXPECT_NEAR(PanelHeight(kRedDoor), 4.2f, 0.01f);
    // Standing in the doorway holds it open; a second after leaving it closes.
    run.Frames(120);
    EXPECT_EQ(Door(kRedDoor).State, "Open");
    StandAt({5, 0.95f, 0});
    run.Frames(65);
    EXPECT_EQ(Door(kRedDoor).State, "Closing");
    StandAt({8.5f, 0.95f, 0});  // back in while it closes: it opens again
    EXPECT_EQ(Door(kRedDoor).State, "Opening");
}

TEST_F(Doors, AMonsterOpensOnlyWhatThePlayersKeysOpen) {
    engine::GameObject* monster = run.world().CreateObject("Monster");
    monster->SetTag("Enemy");
    monster->AddComponent<engine::CapsuleCollider>();
    monster->transform().SetPosition({8.5f, 1, 0});
    run.Frames(3);
    EXPECT_EQ(Door(kRedDoor).State, "Close");
    EXPECT_TRUE(Messages().empty());
    monster->transform().SetPosition({5, 1, 5});
    run.Frames(3);
    player().SetRedKey(true);
    monster->transform().SetPosition({8.5f, 1, 0});
    run.Frames(3);
    EXPECT_EQ(Door(kRedDoor).State, "Opening");
}

TEST_F(Doors, TheSwitchOpensItsDoorAndItsColourAndStateSurviveASave) {
    EXPECT_EQ(Lever().State, "Disable");
    EXPECT_LT(Lever().cubeRenderer->material().GetColor("_Color").g, 0.5f);  // red
    // Looking at the switch from the annex, use pressed.
    Door(kRedDoor).SetState("Open");
    StandAt({14.5f, 0.95f, 3.5f}, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Press USE to flip the switch"});
    run.Frames(10);
    EXPECT_EQ(Lever().State, "Enable");
    EXPECT_GT(Lever().cubeRenderer->material().GetColor("_Color").g, 0.5f);  // green
    EXPECT_EQ(Door(kExitDoor).State, "Opening");
    EXPECT_EQ(run.ActiveSounds("OpenDoor"), 1);
    EXPECT_EQ(run.ActiveSounds("DigitalSwitch"), 1);
    run.Frames(100);
    EXPECT_TRUE(Messages().empty());  // every door of the switch is open: nothing to say
}

// What a switch lists is created, whatever it is: here a sealed way out,
// high above the annex so that it waits for nobody.
TEST_F(Doors, TheSwitchCreatesEveryUnitItListsNotOnlyDoors) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/Units/SealedEnd"), {14.5f, 30, 3.5f},
                                                 engine::Quat::Identity());
    auto& end = *go->GetComponent<SealedEnd>();
    end.GenerateId();
    Lever().OnCreate = {kExitDoor, end.Id};
    Door(kRedDoor).SetState("Open");
    StandAt({14.5f, 0.95f, 3.5f}, 0);
    run.Frames(10);
    EXPECT_EQ(Lever().State, "Enable");
    EXPECT_EQ(Door(kExitDoor).State, "Opening");
    EXPECT_TRUE(end.IsOpen());
}

// A door some unit's wiring creates (a boss's removal listing it) opens, and
// its own volume, which did not open it, leaves it open.
TEST_F(Doors, WiringThatCreatesADoorOpensItForGood) {
    Door(kRedDoor).CreateUnit();
    EXPECT_EQ(Door(kRedDoor).State, "Opening");
    run.Frames(1);
    EXPECT_EQ(run.ActiveSounds("OpenDoor"), 1);
    run.Frames(200);
    EXPECT_EQ(Door(kRedDoor).State, "Open");
    Door(kRedDoor).CreateUnit();  // created again: nothing more to do
    run.Frames(1);
    EXPECT_EQ(Door(kRedDoor).State, "Open");
}

// A run that loads a save with the switch pressed: the switch shows its
// colour from the start, and the open door snaps open.
TEST(DoorsSaved, ASwitchAndItsDoorComeBackAsSaved) {
    std::string saved;
    {
        testroom::TestRoomRun run("", -1, {}, "MainScene");
        DirectStart::RequestNewGame(testroom::TestRoomRun::TestLevel(), 1);
        run.Frames(10);
        UnitEditor::FindById(kSwitch)->SetState("Enable");
        UnitEditor::FindById(kExitDoor)->SetState("Open");
        SaveManager::Instance()->Save(3, "");
        saved = Settings::Setting_Saves[3]->Value();
    }
    testroom::TestRoomRun run("", -1, {}, "MainScene");
    DirectStart::RequestLoad(3);
    Settings::Setting_Saves[3]->SetValue(saved);
    run.Frames(10);
    auto& lever = *UnitEditor::FindById(kSwitch)->GetComponent<DigitalSwitch>();
    auto& door = *UnitEditor::FindById(kExitDoor)->GetComponent<Door_Item>();
    EXPECT_EQ(lever.State, "Enable");
    EXPECT_GT(lever.cubeRenderer->material().GetColor("_Color").g, 0.5f);
    EXPECT_EQ(door.State, "Open");
    EXPECT_NEAR(door.DoorPlane->transform().position().y, 4.2f, 0.01f);
}

TEST_F(Doors, TheAcidKillsEvenAnInvulnerablePlayer) {
    player().SetImmortal();
    StandAt({16.5f, 0.95f, -3.5f});
    EXPECT_EQ(player().health(), 0);
    EXPECT_EQ(GameStatesManager::CurrentState(), GameStatesManager::State(GameStateId::Dead));
}

TEST_F(Doors, TheExitClearsTheKeysAndWins) {
    player().SetRedKey(true);
    player().SetBlueKey(true);
    StandAt({21, 0.95f, 0});
    EXPECT_FALSE(player().RedKey() || player().BlueKey() || player().YellowKey());
    EXPECT_EQ(Settings::Setting_LastSave.Value(), "none");
    EXPECT_EQ(GameStatesManager::CurrentState(), GameStatesManager::State(GameStateId::Win));
}

}  // namespace
