/*
 * Builds a working level in memory, so that tests can place, save, load and step units without the
 * game. A test derives from UnitWorld, places units from the templates loaded by the constructor,
 * and saves and loads through the save manager. What persistence asks of the game goes to the
 * installed link, which answers from public fields that a test sets beforehand and keeps the
 * requests for checking. The constructor names its store after the running test, so a UnitWorld
 * can only be made while a GoogleTest test runs.
 */
#pragma once
// A small level for the units' tests: a world with physics, the scene
// services persistence uses (scene tool, pools, unit registry, saves), the
// game's real unit templates (and a test monster), a fresh store, and a game link that stands in
// for the game above persistence and records what it was asked.

#include "core/component_tools.h"
#include "core/registrar.h"
#include "persistence/game_link.h"
#include "persistence/mono_unit.h"
#include "persistence/register.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "persistence/trigger_activator.h"
#include "persistence/unit_editor.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/register.h"
#include "platform/prefs/prefs.h"
#include "platform/render/register.h"
#include "platform/render/render_system.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/world.h"
#include "pools/pool_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace unittest {

// Clearing player makes the other player queries false too, whatever enabled, grounded and hurt
// hold.
struct RecordingLink : GameLink {
    struct Sound {
        std::string name;
        engine::Vec3 position;
    };
    bool player = true, enabled = true, grounded = true, hurt = false;
    PlayerData record;
    std::string levelName = "Yard";
    int levelIndex = 2;
    // Empty until a test sets it, and a normal load places nothing while it is.
    std::optional<UnitSave> levelDocument;
    int kills = 0, secrets = 0;
    std::vector<Sound> sounds;
    std::vector<std::string> messages;

    bool HasPlayer() const override { return player; }
    bool PlayerEnabled() const override { return player && enabled; }
    bool PlayerGrounded() const override { return player && grounded; }
    bool PlayerHurtWithin(float) const override { return player && hurt; }
    PlayerData PlayerRecord() const override { return record; }
    void CountKill() override { ++kills; }
    void CountSecret() override { ++secrets; }
    std::string LevelName() const override { return levelName; }
    int LevelIndex() const override { return levelIndex; }
    std::optional<UnitSave> LevelDocument() const override { return levelDocument; }
    void PlaySound(const std::string& name, engine::Vec3 position, float) override { sounds.push_back({name, position}); }
    void ShowMessage(const std::string& text, MessageType) override { messages.push_back(text); }
};

class UnitWorld {
public:
    UnitWorld() {
        engine::log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(SHOOTER_ASSETS_DIR);
        engine::Resources::AddRoot(SHOOTER_TEST_DATA_DIR "/content");  // a monster until the monsters land
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        Registrar registrar;
        RegisterPersistence(registrar);
        engine::InstallPhysics(world);
        const auto dir = std::filesystem::path(SHOOTER_BINARY_DIR) / "test-data" / "units" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The store is emptied and opened before Settings::Init, which then writes the first-run
        // defaults, so all ten slots start as none.
        std::filesystem::remove_all(dir);
        engine::Prefs::Open(dir);
        Settings::ResetForTests();
        Settings::Init();
        world.CreateObject("Tools")->AddComponent<ComponentTools>();
        pools = world.CreateObject("Pools")->AddComponent<PoolManager>();
        editor = world.CreateObject("UnitEditor")->AddComponent<UnitEditor>();
        // Place looks kinds up by these names, so a template has to be added here before a test
        // can use it.
        for (const char* name : {"Crate", "Trigger", "Secret", "Checkpoint", "TestMonster"}) {
            editor->AllUnits.push_back({name, engine::Resources::Load(std::string("Prefabs/Units/") + name)});
        }
        saves = world.CreateObject("SaveManager")->AddComponent<SaveManager>();
        GameLink::Install(&link);
    }
    // The link is declared after the world and so destroyed before it. Uninstalling here, ahead of
    // both, keeps the teardown of the world's objects from reaching a dead link.
    ~UnitWorld() { GameLink::Install(nullptr); }

    // A unit of a template at a place, with its id and wiring, not created.
    template <class T = MonoUnit>
    T* Place(const std::string& kind, int id, engine::Vec3 position, std::vector<int> onDestroy = {},
             std::vector<int> onCreate = {}) {
        engine::GameObject* go = engine::Instantiate(editor->FindByName(kind)->unit, position, engine::Quat::Identity());
        // T has to be a component type that the template carries, as the fields are set through it
        // at once.
        auto* u = go->GetComponent<T>();
        u->Id = id;
        u->OnDestroy = std::move(onDestroy);
        u->OnCreate = std::move(onCreate);
        return u;
    }
    // Game time on the fixed headless step.
    void Advance(float seconds) {
        // Steps run at t = 0, 1/60, 2/60 and so on below the target, so 0.05 s makes three and
        // 0.02 s is rounded up to two. The 1e-4 absorbs rounding in the summed float, which could
        // otherwise add a step.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) world.Step(1.0f / 60);
    }

    engine::World world;
    RecordingLink link;
    PoolManager* pools = nullptr;
    UnitEditor* editor = nullptr;
    SaveManager* saves = nullptr;
};

}  // namespace unittest
