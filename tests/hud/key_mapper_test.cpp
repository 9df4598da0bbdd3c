// The key mapper's start-up: the "Controls" text read into its table and
// the stored key set chosen; a missing text costs the table, not the game.

#include "hud/key_mapper.h"

#include "platform/input/key.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "../presentation/fresh_settings.h"

#include <fstream>

namespace {

// Gives each test its own folder and settings, and captures the log, from which the tests learn
// the key set chosen. The resource root outlives a test, so the destructor points it back at the
// game's content.
struct KeyMapperStart : ::testing::Test {
    KeyMapperStart() : dir(TestFolder("keys-")), settings(dir) { engine::log::SetConsoleEnabled(false); }
    ~KeyMapperStart() override { engine::Resources::SetRoot(SHOOTER_ASSETS_DIR); }
    KeyMapper& Mapper() { return *world.CreateObject("KeyMapper")->AddComponent<KeyMapper>(); }

    // Declared before settings, which is built from it: members are initialised in this order.
    std::filesystem::path dir;
    FreshSettings settings;
    engine::World world;
    engine::log::Capture log;
};

TEST_F(KeyMapperStart, ReadsTheControlsTextAndChoosesTheStoredSet) {
    engine::Resources::SetRoot(SHOOTER_ASSETS_DIR);
    Settings::Init();
    // Stored before the mapper's Init, which is expected to pick it up and log it as "id 3".
    Settings::Setting_KeySet.SetValue(3);
    Mapper().Init();
    EXPECT_EQ(KeyConfig::configLines().at("forward"), "w");
    EXPECT_EQ(KeyConfig::configLines().at("quicksave"), "f5");
    EXPECT_EQ(KeyConfig::ConfigPlace(), KeyConfig::ConfigPlaceType::Internal);
    EXPECT_TRUE(log.Contains("id 3"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(KeyMapperStart, WithoutTheControlsTextTheKeysStillPlay) {
    engine::Resources::SetRoot(dir);  // content without "Controls"
    Settings::Init();
    KeyMapper& keys = Mapper();
    keys.Init();
    EXPECT_TRUE(KeyConfig::configLines().empty());
    EXPECT_TRUE(log.Contains("'Controls' is missing"));
    EXPECT_TRUE(log.Contains("id 1")) << "the start-up goes on to the key set";
    EXPECT_EQ(keys.Forward.PcKeyCode, static_cast<int>(engine::Key::W)) << "the default bindings stay";
}

TEST_F(KeyMapperStart, KeySetZeroCountsAsTheFirst) {
    KeyMapper& keys = Mapper();
    // Zero is taken as set 1, while 3 goes through unchanged.
    keys.EnableConfigById(0);
    EXPECT_TRUE(log.Contains("id 1"));
    keys.EnableConfigById(3);
    EXPECT_TRUE(log.Contains("id 3"));
}

TEST_F(KeyMapperStart, ARepeatedKeyInTheTextIsReportedAndLoadingGoesOn) {
    std::filesystem::create_directories(dir / "Resources");
    // The unnamed stream closes at the end of this statement, so the file is complete before Init
    // reads it. The second "forward" is reported and the first value, W, stays; the jump line
    // after it still loads, with its value lowered to "leftshift".
    std::ofstream(dir / "Resources" / "Controls.txt") << "forward W\nforward Up\njump LeftShift\n";
    engine::Resources::SetRoot(dir);
    ASSERT_TRUE(KeyConfig::Init());
    EXPECT_TRUE(log.Contains("[Config] > Cant read name or value"));
    EXPECT_EQ(KeyConfig::configLines().at("forward"), "w");
    EXPECT_EQ(KeyConfig::configLines().at("jump"), "leftshift");
}

}  // namespace
