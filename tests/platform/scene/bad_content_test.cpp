// Malformed content of every kind the scene layer reads: each case gives one
// error naming the file and the place, and the game goes on with what could
// be read (or with nothing).

#include "platform/log/log.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

// A complete document nested `depth` levels deep: copying or printing it
// naively recurses once per level.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Picks the entry point Run uses. A case's file must lie where that entry point looks, such as
// Resources/Prefabs/Bad.json for LoadTemplate.
enum class Action { LoadScene, ReadProject, LoadTemplate, LoadDataFile };

struct BadContent {
    // Becomes the last part of the gtest name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* file;  // under the assets folder
    std::string text;
    Action action;
    bool readsTheRest;    // the scene or object is still built, the settings keep their defaults
    const char* place;    // where the error says the fault is
    const char* message;  // what it says is wrong
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of BadContent.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadContent& c, std::ostream* out) { *out << c.name; }

class BadContentTest : public ::testing::TestWithParam<BadContent> {
protected:
    // The process id keeps test processes that run side by side out of each other's folder, and
    // the first remove_all clears what an earlier run with the same id left. The console is muted
    // because each case logs an error on purpose.
    BadContentTest() {
        log::SetConsoleEnabled(false);
        dir_ = std::filesystem::temp_directory_path() / ("bad-content-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Resources");
        std::filesystem::create_directories(dir_ / "Scenes");
    }
    ~BadContentTest() override {
        std::filesystem::remove_all(dir_);
        log::SetConsoleEnabled(true);
    }

    // The temporary stream is closed at the end of its statement, so the file is complete before
    // Run reads it. Binary mode keeps "\n" as one byte on each platform.
    void Write(const std::string& file, const std::string& text) {
        auto path = dir_ / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // True when what could be read is there.
    bool Run(Action action) {
        Resources::SetRoot(dir_);
        switch (action) {
            case Action::LoadScene: return SceneManager::LoadSceneImmediate("Bad") && GameObject::Find("Crate");
            // Compares with a default-constructed ProjectSettings, so true means the refused value
            // did not get through.
            case Action::ReadProject: return ProjectSettings::Get().fixedTimestep == ProjectSettings{}.fixedTimestep;
            // Runs Instantiate even when Load gives no prefab; that must end in null without a
            // second error, as the test allows one in all.
            case Action::LoadTemplate: return Instantiate(Resources::Load("Prefabs/Bad")) != nullptr;
            case Action::LoadDataFile: return Resources::LoadJson("Languages/Bad").has_value();
        }
        return false;
    }

    std::filesystem::path dir_;
    // No test names it, but the static calls in Run, such as GameObject::Find and Instantiate,
    // need a world to work on.
    World world_;
};

TEST_P(BadContentTest, OneErrorNamesTheFileAndThePlaceAndTheGameGoesOn) {
    const BadContent& c = GetParam();
    Write(c.file, c.text);
    // Starts after the file is written and before Run, so the errors it holds are those of the one
    // action under test.
    log::Capture capture;
    EXPECT_EQ(Run(c.action), c.readsTheRest);
    const auto errors = capture.Errors();
    // Stops the test here if there is no error, since the checks below read errors[0].
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(std::filesystem::path(c.file).filename().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.place), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
}

// Columns count from 1 and point at the offending token: in the project case the 1 of 1e500 is
// character 19. For nesting, the first bracket of the scene case is at column 14, so column 269 is
// the 256th; with the outer object that is level 257, the first one refused. 1e500 overflows a
// double and stops the parse, while 1e300 fits a double but not a float, so the document parses
// and only that field is refused. A "?" in a place stands for an object whose name could not be
// read.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentTest,
    ::testing::Values(
        BadContent{"SceneNumberTooLarge", "Scenes/Bad.json",
                   "{\"objects\": [\n  {\"name\": \"Crate\", \"position\": [0, 1e500, 0]}]}", Action::LoadScene,
                   false, "line 2, column 37", "number overflow"},
        BadContent{"ProjectNumberTooLarge", "project.json", "{\"fixedTimestep\": 1e500}", Action::ReadProject, true,
                   "line 1, column 19", "number overflow"},
        BadContent{"TemplateNumberTooLarge", "Resources/Prefabs/Bad.json", "{\"name\": \"Crate\",\n \"scale\": -1e500}",
                   Action::LoadTemplate, false, "line 2, column 11", "number overflow"},
        BadContent{"LanguageAssetNumberTooLarge", "Resources/Languages/Bad.json", "{\"Name\": \"Bad\", \"Path\": 1e500}",
                   Action::LoadDataFile, false, "line 1, column 25", "number overflow"},
        BadContent{"TemplateNameNotAString", "Resources/Prefabs/Bad.json", "{\"name\": 7}", Action::LoadTemplate, true,
                   "GameObject.name", "expected a string"},
        BadContent{"ChildNameNotAString", "Resources/Prefabs/Bad.json",
                   "{\"name\": \"Crate\", \"children\": [{\"name\": [\"Lid\"]}]}", Action::LoadTemplate, true,
                   "Crate/?.name", "expected a string"},
        BadContent{"SceneRootNameNotAString", "Scenes/Bad.json",
                   "{\"objects\": [{\"name\": \"Crate\"}, {\"name\": {\"first\": \"Lid\"}}]}", Action::LoadScene, true,
                   "?.name", "expected a string"},
        BadContent{"SceneSettingsNotAnObject", "Scenes/Bad.json", "{\"settings\": 5, \"objects\": [{\"name\": \"Crate\"}]}",
                   Action::LoadScene, true, "(top)", "\"settings\" must be an object"},
        BadContent{"SceneNestedTooDeep", "Scenes/Bad.json", "{\"settings\": " + Nested(300'000) + "}",
                   Action::LoadScene, false, "line 1, column 269", "nested deeper"},
        BadContent{"TemplateNestedTooDeep", "Resources/Prefabs/Bad.json", "{\"layer\": " + Nested(300'000) + "}",
                   Action::LoadTemplate, false, "line 1, column 266", "nested deeper"},
        BadContent{"StepOfZero", "project.json", "{\"fixedTimestep\": 0}", Action::ReadProject, true, "fixedTimestep",
                   "outside 0.001 to 0.1 s"},
        BadContent{"NegativeStep", "project.json", "{\"fixedTimestep\": -0.02}", Action::ReadProject, true,
                   "fixedTimestep", "outside 0.001 to 0.1 s"},
        BadContent{"FloatFieldTooLarge", "Resources/Prefabs/Bad.json", "{\"name\": \"Crate\", \"position\": [0, 1e300, 0]}",
                   Action::LoadTemplate, true, "Crate.position", "1e+300 is out of range"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
