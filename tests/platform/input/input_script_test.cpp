/*
 * Checks that script text turns into the right input events, that scripts survive being written
 * out and read back, and that bad text or paths give an exact error. Tests of valid text go
 * through Parse, then compare either the script itself or what it plays. PlayAll supplies the
 * second view: it runs a player over the script and collects frame and event pairs, so taps and
 * ranges are judged by their effect and not by how they are stored. The PrintTo overloads let
 * GoogleTest show a failed comparison as readable text.
 */
#include "platform/input/input_script.h"
#include "platform/input/script_playback.h"
#include "platform/log/log.h"
#include "support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {

// Sits outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, which searches the namespace of ScriptedEvent. The event is wrapped in a one-event
// script to reuse the script formatter.
void PrintTo(const ScriptedEvent& e, std::ostream* os) { *os << FormatInputScript(InputScript{{e}}); }

namespace {

// An event as it plays, on one frame.
struct Played {
    int frame;
    InputEvent event;
    bool operator==(const Played&) const = default;
};
// Lives in the unnamed namespace beside Played, where argument-dependent lookup finds it.
void PrintTo(const Played& p, std::ostream* os) { *os << p.frame << " " << FormatInputEvent(p.event); }

using Events = std::vector<Played>;

// An error fails the test without stopping it, so the caller still gets whatever script came back.
// The message after << is evaluated only on failure, so the empty error is not dereferenced when
// parsing succeeds.
InputScript Parse(std::string_view text) {
    ParsedInputScript parsed = ParseInputScript(text);
    EXPECT_FALSE(parsed.error) << parsed.error->ToString();
    return parsed.script;
}

// Takes the script by value, so a caller can pass its own and go on using it, as the range test
// does when it asks for LastFrame afterwards. Events are stored in the order the player hands them
// out, which makes order within a frame part of the comparison.
Events PlayAll(InputScript script) {
    Events played;
    InputScriptPlayer player(std::move(script));
    player.PlayThrough(1000, [&](int frame, const InputEvent& e) { played.push_back({frame, e}); });
    return played;
}

TEST(InputScriptParse, EachEvent) {
    struct Case {
        std::string_view line;
        Events expected;
    };
    // The lines start on frame 4, so an expected event on frame 5 or 6 comes from a tap's release
    // or a range. A controller slot left out means 0: "stick left 0 1" is slot 0, while the final
    // 2 in "stick right -0.5 0.25 2" is the slot. Names match in any case, and a # inside quotes
    // is text, not a comment.
    const Case cases[] = {
        {"4 key_down W", {{4, KeyEvent{Key::W, true}}}},
        {"4 key_up leftshift", {{4, KeyEvent{Key::LeftShift, false}}}},
        {"4 key_tap Space", {{4, KeyEvent{Key::Space, true}}, {5, KeyEvent{Key::Space, false}}}},
        {"4 text idkfa", {{4, TextEvent{"idkfa"}}}},
        {"4 text \"a \\\"b\\\" # c\"", {{4, TextEvent{"a \"b\" # c"}}}},
        {"4 mouse_move 640 360.5", {{4, MouseMoveEvent{{640, 360.5f}}}}},
        {"4 mouse_delta -5 2", {{4, MouseDeltaEvent{{-5, 2}}}}},
        {"4 mouse_down left", {{4, MouseButtonEvent{MouseButton::Left, true}}}},
        {"4 mouse_up Right", {{4, MouseButtonEvent{MouseButton::Right, false}}}},
        {"4 mouse_click middle",
         {{4, MouseButtonEvent{MouseButton::Middle, true}}, {5, MouseButtonEvent{MouseButton::Middle, false}}}},
        {"4 wheel -1", {{4, WheelEvent{-1}}}},
        {"4 touch_down 0 100 200", {{4, TouchEvent{0, TouchAction::Down, {100, 200}}}}},
        {"4 touch_move 1 110 190", {{4, TouchEvent{1, TouchAction::Move, {110, 190}}}}},
        {"4 touch_up 1", {{4, TouchEvent{1, TouchAction::Up, {}}}}},
        {"4 touch_cancel 0", {{4, TouchEvent{0, TouchAction::Cancel, {}}}}},
        {"4 controller_add", {{4, ControllerEvent{0, true, ""}}}},
        {"4 controller_add 1 \"Xbox Controller\"", {{4, ControllerEvent{1, true, "Xbox Controller"}}}},
        {"4 controller_remove 1", {{4, ControllerEvent{1, false, ""}}}},
        {"4 stick left 0 1", {{4, StickEvent{0, GamepadStick::Left, {0, 1}}}}},
        {"4 stick right -0.5 0.25 2", {{4, StickEvent{2, GamepadStick::Right, {-0.5f, 0.25f}}}}},
        {"4 trigger right 1", {{4, TriggerEvent{0, GamepadTrigger::Right, 1}}}},
        {"4 button_down a", {{4, ButtonEvent{0, GamepadButton::A, true}}}},
        {"4 button_up start 1", {{4, ButtonEvent{1, GamepadButton::Start, false}}}},
        {"4 button_tap DPadUp",
         {{4, ButtonEvent{0, GamepadButton::DPadUp, true}}, {5, ButtonEvent{0, GamepadButton::DPadUp, false}}}},
        {"4 KEY_DOWN w", {{4, KeyEvent{Key::W, true}}}},
        // Back-to-back taps let go before they press again.
        {"4-5 key_tap E",
         {{4, KeyEvent{Key::E, true}},
          {5, KeyEvent{Key::E, false}},
          {5, KeyEvent{Key::E, true}},
          {6, KeyEvent{Key::E, false}}}},
    };
    // One parser call per line keeps the cases independent, and a mismatch names its line and lets
    // the rest run.
    for (const Case& c : cases) {
        EXPECT_EQ(PlayAll(Parse(c.line)), c.expected) << c.line;
    }
}

TEST(InputScriptParse, RangesRepeatAndEventsComeOutInFrameOrder) {
    // The lines are deliberately out of frame order and mix in a comment, a blank line, leading
    // spaces and a carriage return, none of which may change the result. The range 0-6/3 starts on
    // frames 0, 3 and 6, so its taps release on 1, 4 and 7.
    InputScript script = Parse(
        "# walk forward, look right, jump twice\n"
        "10 key_up W\r\n"
        "\n"
        "   0 key_down W   # held from the start\n"
        "2-4 mouse_delta 5 0\n"
        "0-6/3 key_tap Space\n");
    // Events that share a frame follow the order of their lines: on frame 3 the mouse_delta line
    // stands above the key_tap line, so its event comes first.
    const Events expected = {
        {0, KeyEvent{Key::W, true}},          {0, KeyEvent{Key::Space, true}},
        {1, KeyEvent{Key::Space, false}},     {2, MouseDeltaEvent{{5, 0}}},
        {3, MouseDeltaEvent{{5, 0}}},         {3, KeyEvent{Key::Space, true}},
        {4, MouseDeltaEvent{{5, 0}}},         {4, KeyEvent{Key::Space, false}},
        {6, KeyEvent{Key::Space, true}},      {7, KeyEvent{Key::Space, false}},
        {10, KeyEvent{Key::W, false}},
    };
    EXPECT_EQ(PlayAll(script), expected);
    // The key_up on frame 10 is last, after the final tap's release on frame 7.
    EXPECT_EQ(script.LastFrame(), 10);
}

TEST(InputScriptParse, ARangeStaysOneEventHoweverManyFramesItCovers) {
    // A kilobyte that types a line of text on every frame there may be:
    // expanded frame by frame it would take gigabytes.
    const std::string line = "0-100000000 text \"" + std::string(90, 'x') + "\"\n";
    std::string text;
    std::size_t lines = 0;
    // A line is 110 characters long, so nine fit (990) and a tenth would pass 1024.
    for (; text.size() + line.size() <= 1024; ++lines) text += line;
    InputScript script = Parse(text);
    // One stored event per line, nine in all, although each covers 100,000,001 frames.
    EXPECT_EQ(script.events.size(), lines);
    EXPECT_EQ(script.LastFrame(), 100'000'000);

    // And a frame's work is that frame's events.
    InputScriptPlayer player(std::move(script));
    Input input;
    for (int frame = 0; frame < 3; ++frame) {
        // RunFrame has to come before PlayFrame: it moves the input to a new frame and drops the
        // old text, so the size stays at 9 * 90 = 810 instead of growing from frame to frame.
        RunFrame(input);
        player.PlayFrame(input);
        EXPECT_EQ(input.Text().size(), lines * 90);
    }
    EXPECT_FALSE(player.Finished());
}

TEST(InputScriptParse, FormattedScriptsReadBackUnchanged) {
    auto at = FrameRange::At;
    InputScript script;
    // Chosen to strain the format: quotes, a backslash, a tab, a #, empty text, and floats that
    // need many digits or an exponent. Ranges are given as first, last and step, so {1, 7, 3}
    // means frames 1, 4 and 7. First frames never decrease down the list, which keeps the order
    // unchanged when the text is read back in frame order.
    script.events = {
        {at(0), ControllerEvent{0, true, "Pad \"One\""}},
        {at(0), KeyEvent{Key::Backquote, true}},
        {at(1), TextEvent{"a b#c\\d\t"}},
        {{1, 7, 3}, TextEvent{"\"quoted"}},
        {at(1), TextEvent{""}},
        {{2, 5, 1}, MouseMoveEvent{{0.1f, 1e-7f}}},
        {at(2), MouseDeltaEvent{{-3, 123.456f}}},
        {at(3), MouseButtonEvent{MouseButton::X2, true}},
        {at(3), WheelEvent{-0.25f}},
        {at(4), TouchEvent{3, TouchAction::Down, {1919.99f, 0.333333f}}},
        {at(4), TouchEvent{3, TouchAction::Cancel, {}}},
        {at(5), StickEvent{1, GamepadStick::Right, {-1, 0.7071068f}}},
        {at(5), TriggerEvent{0, GamepadTrigger::Left, 0.1f}},
        {at(5), ButtonEvent{2, GamepadButton::RightShoulder, false}},
        {at(9), ControllerEvent{2, false, ""}},
    };
    std::string text = FormatInputScript(script);
    // Equality is exact, so the text must carry enough digits to recover the same float values.
    EXPECT_EQ(Parse(text), script) << text;

    // Ranges read back as the frames they play, whatever end was written.
    InputScript taps = Parse("0-10/3 key_tap W\n20-20/5 wheel 1\n");
    EXPECT_EQ(taps.LastFrame(), 20);
    EXPECT_EQ(Parse(FormatInputScript(taps)), taps) << FormatInputScript(taps);
}

TEST(InputScriptParse, ErrorsNameTheLineAndTheProblem) {
    struct Case {
        std::string_view text;
        std::string_view error;
    };
    const Case cases[] = {
        {"0 key_down W\n\n# fine so far\n5 key_down Foo", "line 4: key_down: unknown key 'Foo'"},
        {"jump", "line 1: bad frame 'jump': expected N, A-B or A-B/S"},
        {"-3 key_down W", "line 1: bad frame '-3': expected N, A-B or A-B/S"},
        {"10-5 key_down W", "line 1: frame range '10-5' ends before it starts"},
        {"0-10/0 key_down W", "line 1: frame range '0-10/0' needs a step of 1 or more"},
        {"5/2 key_down W", "line 1: bad frame '5/2': a step needs a range, as in A-B/S"},
        {"99999999999 key_down W", "line 1: frame '99999999999' is past the last frame allowed, 100000000"},
        {"100000001 key_down W", "line 1: frame '100000001' is past the last frame allowed, 100000000"},
        {"100000000 key_tap W", "line 1: key_tap: the release falls past the last frame allowed, 100000000"},
        {"4", "line 1: missing event after the frame"},
        {"4 jump", "line 1: unknown event 'jump'"},
        {"1 key_down", "line 1: key_down: missing key"},
        {"1 key_down W W", "line 1: key_down: unexpected 'W'"},
        {"1 mouse_move 10", "line 1: mouse_move: missing y"},
        {"1 mouse_move 10 abc", "line 1: mouse_move: y must be a number, got 'abc'"},
        {"1 mouse_move 10 nan", "line 1: mouse_move: y must be a number, got 'nan'"},
        {"1 mouse_down thumb", "line 1: mouse_down: unknown mouse button 'thumb'"},
        {"1 stick up 0 0", "line 1: stick: unknown stick 'up'"},
        {"1 stick left 2 0", "line 1: stick: x must be between -1 and 1, got 2"},
        {"1 trigger right -0.5", "line 1: trigger: value must be between 0 and 1, got -0.5"},
        {"1 touch_down -1 5 5", "line 1: touch_down: touch id must be a whole number from 0, got '-1'"},
        {"1 button_down Q", "line 1: button_down: unknown button 'Q'"},
        {"1 button_down A first", "line 1: button_down: controller slot must be a whole number from 0, got 'first'"},
        {"1 text \"abc", "line 1: unterminated quote"},
        {"1 text \"a\\qb\"", "line 1: unknown escape '\\q' in quotes"},
        {"1 text \"ab\"cd", "line 1: a closing quote must end its word"},
    };
    for (const Case& c : cases) {
        ParsedInputScript parsed = ParseInputScript(c.text);
        // Fatal, because the next line dereferences the error.
        ASSERT_TRUE(parsed.error) << c.text;
        EXPECT_EQ(parsed.error->ToString(), c.error);
        EXPECT_TRUE(parsed.script.events.empty());
    }
}

TEST(InputScriptFiles, SaveThenLoad) {
    std::string path = std::string(SHOOTER_BINARY_DIR) + "/input_script_test.txt";
    InputScript script = Parse("0 key_down W\n30 key_up W\n");
    ASSERT_TRUE(SaveInputScript(path, script));
    ParsedInputScript loaded = LoadInputScript(path);
    // Fatal, so the comparison below runs only on a script that really loaded.
    ASSERT_FALSE(loaded.error);
    EXPECT_EQ(loaded.script, script);
    std::filesystem::remove(path);
}

TEST(InputScriptFiles, UnreadableAndUnwritablePathsAreReported) {
    ParsedInputScript missing = LoadInputScript("/nonexistent/script.txt");
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->ToString(), "cannot open input script '/nonexistent/script.txt'");
    // Only the presence of an error is checked here, not its wording.
    EXPECT_TRUE(LoadInputScript(SHOOTER_TEST_DATA_DIR).error);

    // Created before the save so that it is listening when the message is logged. Saving reports
    // failure through its return value and the log, whereas loading returns an error object.
    log::Capture cap;
    EXPECT_FALSE(SaveInputScript("/nonexistent/script.txt", InputScript{}));
    EXPECT_TRUE(cap.Contains("cannot write input script '/nonexistent/script.txt'"));
}

}  // namespace
}  // namespace engine
