// Controller files as a designer gets them wrong: each fault is one error
// naming the file and the place, the animator stays still, the game goes on.

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A faultless clip that lifts the object itself by one unit in one second; the empty path means
// the object with the animator.
constexpr const char* kClip = R"({"curves": [{"path": "", "property": "position", "keys": [
    {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]})";

struct BadControllerTest : ::testing::Test {
    // One folder per test: ctest runs them in parallel.
    fs::path root = fs::path(SHOOTER_BINARY_DIR) / "test-data" /
                    ("animation-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    BadControllerTest() {
        log::SetConsoleEnabled(false);
        // Clears what an earlier run left behind, so that no old controller or clip file can be
        // picked up.
        fs::remove_all(root);
        fs::create_directories(root / "Resources/Animations");
        // The clip is there and valid before each test, so a controller that names it fails only
        // through its own fault.
        Write("Animations/Lift", kClip);
    }
    void Write(const std::string& path, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before anything loads it.
        std::ofstream(root / "Resources" / (path + ".json")) << text;
    }
    // Two animators on the file, run for a while and poked the way the game would.
    std::vector<std::string> ErrorsOfRunning(const std::string& controllerText) {
        // Every case overwrites the same Bad.json, so the write comes first, then the root is set
        // again, and only then do animators ask for the file.
        Write("Animations/Bad", controllerText);
        Resources::SetRoot(root);
        log::Capture cap;
        World world;
        // Two animators share the file, so an error reported for each animator and not once for
        // the file would show up as a second one.
        for (int i = 0; i < 2; ++i) {
            auto* a = world.CreateObject("Lift " + std::to_string(i))->AddComponent<Animator>();
            a->controller = "Animations/Bad";
        }
        // Five frames with two animators make ten SetBool calls on a controller that failed to
        // load; none of them may add an error of its own.
        for (int f = 0; f < 5; ++f) {
            for (Animator* a : world.FindObjectsOfType<Animator>()) a->SetBool("Up", true);
            world.Step(0.1f);
        }
        // Without a usable controller there is no state, not even a default one, and the name
        // stays empty.
        for (Animator* a : world.FindObjectsOfType<Animator>()) EXPECT_EQ(a->currentState(), "");
        return cap.Errors();
    }
};

TEST_F(BadControllerTest, EachFaultIsOneErrorWithTheFileAndThePlace) {
    // The places count from zero and lead down to the field, so "transitions[0]/to" is the target
    // of the first transition. The last text breaks off before its brackets close; it never
    // becomes a controller with places to name, so the line and column of the parse error are
    // expected there.
    struct Case {
        const char* text;
        const char* expected;  // the place and the message
    } cases[] = {
        {R"({"bools": ["Up"], "states": [{"name": "Down"}], "transitions": [{"from": "Down", "to": "Upp"}]})",
         "transitions[0]/to: no state 'Upp'"},
        {R"({"states": [{"name": "Down"}, {"name": "Up"}], "transitions": [{"from": "*", "to": "Up", "when": {"Up": true}}]})",
         "transitions[0]/when: no parameter 'Up'"},
        {R"({"triggers": ["Go"], "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": {"Go": false}}]})",
         "transitions[0]/when: trigger 'Go' can only be true"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "blend": "slow"}]})",
         "transitions[0]/blend: expected a number"},
        {R"({"states": [{"name": "A", "clip": "Animations/Lfit"}]})",
         "states[0]/clip: no clip at 'Animations/Lfit'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]: state 'A' is declared twice"},
        {R"({"states": [{"name": "A", "speed": -1}]})", "states[0]/speed: expected 0 or more"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1e39}]})",
         "transitions[0]/exitTime: 1e+39 is out of range"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: no state 'B'"},
        {R"({"bools": ["Up"], "triggers": ["Up"], "states": [{"name": "A"}]})",
         "triggers[0]: parameter 'Up' is declared twice"},
        {R"({"bools": ["Up"]})", "(top): a controller needs at least one state"},
        {R"({"states": [{"name": "A"}], "transition": []})", "(top): unknown field 'transition'"},
        {R"({"states": [{"name": "A"})", "' at line 1, column"},  // not JSON at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto errors = ErrorsOfRunning(c.text);
        // Exactly one: a fault must not bring follow-up errors from the parts of the file that
        // depend on it.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find((root / "Resources/Animations/Bad.json").string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

TEST_F(BadControllerTest, ABrokenClipIsReportedInItsFileAndWhereTheControllerUsesIt) {
    // Replaces the good clip from the constructor with one whose only key lies at -1 s.
    Write("Animations/Lift", R"({"curves": [{"path": "", "property": "position", "keys": [{"time": -1, "value": [0, 0, 0]}]}]})");
    auto errors = ErrorsOfRunning(R"({"states": [{"name": "A", "clip": "Animations/Lift"}]})");
    // The clip is read while the controller is being read, so its own error comes first, and the
    // controller then adds where it uses the clip. The first tells which file to mend, the second
    // what is affected by it.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Lift.json: curves[0]/keys[0]/time: a key's time must be 0 or more seconds"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("Bad.json: states[0]/clip: the clip 'Animations/Lift' has errors"), std::string::npos)
        << errors[1];
}

TEST_F(BadControllerTest, AMissingControllerIsNamedWithItsAnimator) {
    Resources::SetRoot(root);
    log::Capture cap;
    World world;
    auto* a = world.CreateObject("Gate")->AddComponent<Animator>();
    a->controller = "Animations/Gate";
    // Three steps, one error: the failed lookup is not reported again each frame. No file was
    // written under this name, so the message gives the object and the path it asked for.
    for (int f = 0; f < 3; ++f) world.Step(0.1f);
    ASSERT_EQ(cap.Errors().size(), 1u);
    EXPECT_NE(cap.Errors()[0].find("Animator on 'Gate': no controller at 'Animations/Gate'"), std::string::npos);
}

}  // namespace
