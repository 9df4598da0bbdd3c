// The test level played through the game's own start: the level manager's
// loading and unloading, the player's count of the level's units, walking
// into the level's trigger, checkpoint and secret, and the quicksave key.

#include "test_room_run.h"

#include "core/component_tools.h"
#include "core/game/direct_start.h"
#include "core/game/states/new_game_game_state.h"
#include "core/levels/level_manager.h"
#include "monsters/damage_trigger.h"
#include "monsters/one_shot_damage.h"
#include "persistence/mono_unit.h"
#include "persistence/save_manager.h"
#include "persistence/trigger_activator.h"
#include "persistence/unit_editor.h"
#include "platform/physics/collider.h"
#include "platform/scene/project_settings.h"
#include "platform/ui/button.h"
#include "platform/scene/scene_manager.h"
#include "world/level_triggers.h"

using testroom::TestRoomRun;

namespace {

struct LevelRun : TestRoomRun {
    explicit LevelRun(const std::string& script = "") : TestRoomRun(script, -1, {}, "MainScene") {}
    LevelManager& levels() { return *LevelManager::Instance(); }
    // The units of the loaded level's initial document, so counts follow the level as it grows.
    size_t DocumentUnits() { return levels().CurrentLevel.GetSave()->allUnitsToSave.size(); }
    bool SceneLoaded(const std::string& name) {
        int n = 0;
        for (auto& s : world().Scenes()) n += s->name() == name;
        return n == 1;
    }
    // Starts a level routine on the scene tool, as the game states do.
    engine::RoutineHandle Load(const Level& level, engine::Action done = nullptr) {
        return ComponentTools::Instance()->StartCor(levels().LoadLevel(level, std::move(done)));
    }
};

// A new game in level 0 at normal difficulty, the player in control.
struct TestLevel : ::testing::Test {
    TestLevel() {
        DirectStart::RequestNewGame(testroom::TestRoomRun::TestLevel(), 1);
        run.Frames(10);
    }
    TriggerActivator& Trigger(int id) { return *static_cast<TriggerActivator*>(UnitEditor::FindById(id)); }
    // The body walks into a unit's volume (moved there, as a teleport would).
    void WalkInto(int id) {
        run.body().SetPosition(UnitEditor::FindById(id)->transform().position());
        run.Frames(3);
    }
    LevelRun run;
};

TEST_F(TestLevel, StartsWithTheUnitsOfItsDocumentAndCountsThem) {
    ASSERT_TRUE(run.game().mainPlayer);
    Player& p = run.player();
    EXPECT_TRUE(run.SceneLoaded("TestLevel"));
    EXPECT_EQ(run.levels().CurrentLevel.name, "Test Level");
    EXPECT_EQ(UnitEditor::LiveUnits().size(), run.DocumentUnits());
    EXPECT_EQ(Settings::Setting_MaxLevel.Value(), testroom::TestRoomRun::TestLevel());
    EXPECT_EQ(Settings::Setting_Difficulty.Value(), 1);
    EXPECT_EQ(p.difficulty, 1);
    EXPECT_NEAR(run.body().position().z, -8, 0.05f);
    EXPECT_EQ(p.remainingSecrets, 1);
    EXPECT_EQ(p.LevelSecretsAmount, 1);
    EXPECT_EQ(p.levelMonstersAmount, 0);
    EXPECT_EQ(run.hud().Secrets->text(), "0 / 1");
    // The checkpoint waits, disarmed, for the entry trigger.
    EXPECT_FALSE(Trigger(4).GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(TestLevel, TriggerArmsTheCheckpointWhichSavesAndTheSecretCounts) {
    WalkInto(1);
    EXPECT_EQ(UnitEditor::FindById(1), nullptr);
    EXPECT_EQ(Trigger(4).State, "Enable");
    EXPECT_FALSE(SaveManager::HasSlot(0));

    WalkInto(4);
    ASSERT_TRUE(SaveManager::HasSlot(0));
    std::optional<UnitSave> save = SaveManager::GetSlotData(0);
    EXPECT_TRUE(save->slotName.starts_with("Test Level QUICKSAVE ["));
    // The entry trigger is gone; the checkpoint is still there.
    EXPECT_EQ(save->allUnitsToSave.size(), run.DocumentUnits() - 1);
    EXPECT_NE(save->GetUnitById(4), nullptr);
    EXPECT_EQ(save->playerData.difficulty, 1);
    run.Frames(130);
    EXPECT_EQ(UnitEditor::FindById(4), nullptr);

    WalkInto(2);
    EXPECT_EQ(run.player().remainingSecrets, 0);
    EXPECT_EQ(run.hud().Secrets->text(), "1 / 1");
}

TEST_F(TestLevel, AKillIsCountedOnTheHud) {
    MonoUnit& crate = *UnitEditor::FindById(10);
    crate.isMonster = true;
    run.player().levelMonstersAmount = 1;
    run.player().remainingMonsters = 1;
    crate.ApplyDamage(100);
    crate.RemoveUnit();
    EXPECT_EQ(run.player().remainingMonsters, 0);
    EXPECT_EQ(run.hud().Monsters->text(), "1 / 1");
}

TEST_F(TestLevel, AutosaveStopsWithThePlayer) {
    run.player().DestroyPlayer();
    run.game().mainPlayer.reset();
    run.Frames(1900);
    EXPECT_FALSE(SaveManager::HasSlot(0));
    EXPECT_FALSE(run.log.Contains("CANT DO AUTOSAVE"));  // it no longer tries at all
}

TEST_F(TestLevel, UnloadingRemovesSceneAndUnitsButKeepsTheLevelsName) {
    run.levels().UnloadCurrentLevel();
    EXPECT_TRUE(UnitEditor::LiveUnits().empty());
    run.Frames(3);
    EXPECT_FALSE(run.SceneLoaded("TestLevel"));
    EXPECT_EQ(run.levels().CurrentLevel.name, "Test Level");
    EXPECT_EQ(run.levels().GetLevelIndex(), testroom::TestRoomRun::TestLevel());
}

TEST_F(TestLevel, LoadingTheSameLevelAgainReloadsItsScene) {
    LevelManager& levels = run.levels();
    levels.UnloadCurrentLevel();
    bool done = false;
    engine::RoutineHandle h = run.Load(levels.AllLevels[testroom::TestRoomRun::TestLevel()], [&] { done = true; });
    run.Frames(5);
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(run.SceneLoaded("TestLevel"));
    ASSERT_TRUE(SaveManager::Instance()->LoadFromJson(WriteUnitSave(*levels.CurrentLevel.GetSave()), false));
    EXPECT_EQ(UnitEditor::LiveUnits().size(), run.DocumentUnits());
}

TEST(SavedGame, LoadingASlotRestoresItsLevelAndPlayer) {
    std::string saved;
    {
        LevelRun run;
        DirectStart::RequestNewGame(testroom::TestRoomRun::TestLevel(), 2);
        run.Frames(10);
        run.body().SetPosition(UnitEditor::FindById(1)->transform().position());  // through the entry trigger
        run.Frames(3);
        run.body().SetPosition({5, 0.95f, -6});
        run.Frames(30);
        run.player().SetHealth(64);
        SaveManager::Instance()->Save(2, "");
        saved = Settings::Setting_Saves[2]->Value();
    }
    // A later run on the same store, started with --load 3. The test room
    // run starts each test on a fresh store: the slot is written back first.
    LevelRun run;
    DirectStart::RequestLoad(2);
    Settings::Setting_Saves[2]->SetValue(saved);
    run.Frames(10);
    ASSERT_TRUE(run.game().mainPlayer);
    EXPECT_EQ(run.player().health(), 64);
    EXPECT_EQ(run.player().difficulty, 2);
    EXPECT_NEAR(run.body().position().x, 5, 0.05f);
    EXPECT_EQ(UnitEditor::FindById(1), nullptr);  // the trigger stays used
    EXPECT_EQ(static_cast<TriggerActivator*>(UnitEditor::FindById(4))->State, "Enable");
    EXPECT_EQ(UnitEditor::LiveUnits().size(), run.DocumentUnits() - 1);  // less the used trigger
}

TEST(QuicksaveKey, F5SavesOnceWhileGameSavedShowsAndNotBehindAPlaceholder) {
    LevelRun run("20 key_tap F5\n40 key_tap F5\n200 key_tap F5\n");
    DirectStart::RequestNewGame(testroom::TestRoomRun::TestLevel(), 0);
    run.Frames(30);
    ASSERT_TRUE(SaveManager::HasSlot(0));
    EXPECT_FALSE(SaveManager::HasSlot(1));
    const std::string first = Settings::Setting_Saves[0]->Value();
    run.Frames(20);  // the second press comes while "GAME SAVED" shows
    EXPECT_EQ(Settings::Setting_Saves[0]->Value(), first);
    run.player().Placeholder = true;
    run.Frames(160);
    EXPECT_EQ(Settings::Setting_Saves[0]->Value(), first);
    EXPECT_TRUE(run.log.Contains("[MESSAGE] top GAME SAVED"));
}

// A level's loading screen holds the player where it starts, out of reach of
// the volumes it may stand in; they hurt once the player is let go.
TEST(LoadingScreen, ThePlayerItHoldsTakesNoDamageFromVolumes) {
    const struct {
        const char* volume;
        void (*add)(engine::GameObject&);
    } volumes[] = {
        {"DamageTrigger", [](engine::GameObject& go) { go.AddComponent<DamageTrigger>()->IsToxic = true; }},
        {"OneShotDamage", [](engine::GameObject& go) { go.AddComponent<OneShotDamage>(); }},
        {"Death_Trigger", [](engine::GameObject& go) { go.AddComponent<Death_Trigger>(); }},
    };
    for (const auto& v : volumes) {
        SCOPED_TRACE(v.volume);
        LevelRun run;
        DirectStart::RequestNewGame(testroom::TestRoomRun::TestLevel(), 1);
        run.Frames(10);
        // A new game from play, left waiting at its loading screen.
        NewGame_GameState& newGame = *run.game().NewGame_GameState;
        newGame.SetLevelIndex(testroom::TestRoomRun::TestLevel());
        GameStatesManager::EnableState(GameStateId::NewGame);
        for (int i = 0; i < 300 && !newGame.Loading().ReadyToContinue(); ++i) run.Frames(1);
        ASSERT_TRUE(newGame.Loading().ReadyToContinue());
        Player& held = run.player();
        const int vitals = held.health() + held.armor();

        engine::GameObject* go = run.world().CreateObject(v.volume);
        go->SetLayer(engine::Layers::NameToLayer("Trigger"));
        go->transform().SetPosition(run.body().position());
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({3, 3, 3});
        box->SetIsTrigger(true);
        v.add(*go);
        run.Frames(300);
        EXPECT_EQ(held.health() + held.armor(), vitals);
        EXPECT_EQ(GameStatesManager::CurrentState(), &newGame);

        newGame.Loading().placeHolder->Continue_Btn->Press();
        run.Frames(90);
        ASSERT_EQ(run.game().mainPlayer.get(), &held);
        EXPECT_LT(held.health() + held.armor(), vitals);
    }
}

// The level manager on levels of its own, without scenes.
struct LevelLoading : ::testing::Test {
    LevelLoading() {
        run.Frames(3);
        run.levels().AllLevels.clear();
        for (const char* name : {"Zero", "One", "Two", "Three"}) {
            Level l;
            l.name = name;
            run.levels().AllLevels.push_back(l);
        }
    }
    LevelRun run;
};

TEST_F(LevelLoading, ALevelWithoutASceneCompletesAtOnce) {
    bool done = false;
    engine::RoutineHandle h = run.Load(run.levels().AllLevels[2], [&] { done = true; });
    EXPECT_TRUE(done);  // before the first frame
    EXPECT_TRUE(h.Running());
    run.Frames(1);
    EXPECT_FALSE(h.Running());
}

TEST_F(LevelLoading, MaxLevelFollowsTheLevelLoadedEvenDownwards) {
    LevelManager& levels = run.levels();
    const struct {
        const char* name;
        int maxLevel;
    } cases[] = {{"Three", 3}, {"Zero", 0}, {"Nowhere", 0}, {"Two", 2}};
    for (const auto& c : cases) {
        Level l;
        l.name = c.name;
        run.Load(l);
        EXPECT_EQ(Settings::Setting_MaxLevel.Value(), c.maxLevel) << c.name;
        EXPECT_EQ(levels.GetLevelIndex(), c.maxLevel) << c.name;
    }
}

}  // namespace
