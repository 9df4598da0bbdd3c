/*
 * Checks how the language manager loads a word table, switches languages and refills labels, and
 * what it does when a language or key cannot be found. The fixture opens fresh settings and the
 * test languages, then each test calls Init itself, often after storing a language first. Labels
 * look their key up on waking, and active ones again on a switch.
 */
#include "presentation/lang_text.h"
#include "presentation/language_manager.h"

#include "fresh_settings.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct LanguageManagerTest : ::testing::Test {
    // `settings` is built before the world and the manager. This body runs after all members, so
    // the manager already exists when the content root and the settings are set.
    LanguageManagerTest() : settings(TestFolder("lang-")) {
        log::SetConsoleEnabled(false);
        Resources::SetRoot(std::string(SHOOTER_TEST_DATA_DIR) + "/lang_content");
        Settings::Init();
    }
    FreshSettings settings;
    World world;
    LanguageManager* manager = world.CreateObject("Lang")->AddComponent<LanguageManager>();

    // Built asleep so the key is set before the label first wakes, as content does.
    Text* Label(const std::string& key, bool active = true) {
        GameObject* go = world.CreateObject("Label " + key);
        go->SetActive(false);
        Text* t = go->AddComponent<Text>();
        t->SetText("as placed");
        go->AddComponent<LangText>()->Key = key;
        go->SetActive(active);
        return t;
    }
};

TEST_F(LanguageManagerTest, StartsInTheSettingsLanguageWithCaseInsensitiveKeys) {
    Settings::Setting_Language.SetValue("German");
    manager->Init();
    EXPECT_EQ(manager->AllLanguages.size(), 3u);
    EXPECT_EQ(manager->GetWord("#HELLO"), "Hallo");
    // GetWord throws for an unknown key; a label catches the same case differently, by logging it
    // and keeping its text.
    EXPECT_THROW(manager->GetWord("#Missing"), std::out_of_range);
    ASSERT_NE(manager->CurrentLanguage(), nullptr);
    EXPECT_EQ(manager->CurrentLanguage()->Name, "German");
}

TEST_F(LanguageManagerTest, SwitchingRefillsActiveLabelsNowAndInactiveOnesWhenEnabled) {
    manager->Init();
    Text* shown = Label("#Hello");
    // This label never wakes before the switch, so it keeps its placed text until it is activated,
    // and then takes the word of the language current at that moment.
    Text* hidden = Label("#Hello", false);
    EXPECT_EQ(shown->text(), "Hello");
    manager->SetGerman();
    EXPECT_EQ(shown->text(), "Hallo");
    EXPECT_EQ(Prefs::Get().GetString("CurrentLanguage"), "German");
    EXPECT_EQ(hidden->text(), "as placed");
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(hidden->text(), "Hallo");
}

TEST_F(LanguageManagerTest, UnknownNamesAndCaseMismatchesChangeNothing) {
    manager->Init();
    // Language names must match exactly, unlike keys: "german" is as unknown as "Klingon", and
    // neither changes the words or the setting.
    manager->SetLanguage("german");
    manager->SetLanguage("Klingon");
    EXPECT_EQ(manager->GetWord("#hello"), "Hello");
    EXPECT_EQ(Settings::Setting_Language.Value(), "English");
}

TEST_F(LanguageManagerTest, MissingKeyIsLoggedAndTheLabelKept) {
    manager->Init();
    log::Capture cap;
    Text* t = Label("#NoSuchKey");
    EXPECT_EQ(t->text(), "as placed");
    EXPECT_TRUE(cap.Contains(">> #NoSuchKey not found in lang file"));
}

TEST_F(LanguageManagerTest, StartingInALanguageThatCannotOpenFallsBackToTheDefaultAndKeepsTheChoice) {
    for (const std::string stored : {"Broken", "Klingon"}) {  // no text; no asset
        SCOPED_TRACE(stored);
        Settings::Setting_Language.SetValue(stored);
        log::Capture cap;
        // Runs on the same manager in both rounds. The fallback supplies English words but does
        // not overwrite the stored name.
        manager->Init();
        EXPECT_EQ(manager->GetWord("#Hello"), "Hello");
        EXPECT_TRUE(cap.Contains("cannot open the language '" + stored + "'; using the default language 'English'"));
        EXPECT_EQ(Settings::Setting_Language.Value(), stored);
    }
}

TEST_F(LanguageManagerTest, ALanguageWithoutTextFailsAndKeepsTheSetting) {
    manager->Init();
    // A switch has no fallback, unlike Init: it throws before the setting is changed, but the
    // English words are already gone.
    EXPECT_THROW(manager->SetLanguage("Broken"), std::runtime_error);
    EXPECT_EQ(Settings::Setting_Language.Value(), "English");
    EXPECT_THROW(manager->GetWord("#Hello"), std::out_of_range);  // the empty table stays
}

}  // namespace
