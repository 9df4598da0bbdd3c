/*
 * Reads and writes the text form of input scripts, one event per line after a frame or frame
 * range. Parsing splits a line into tokens, reads the first as frames, looks the second up in a
 * table of events and lets that entry's parser consume the rest; a tap becomes two events.
 * Problems are thrown as SyntaxError from any depth and caught once per line in ParseInputScript,
 * which turns them into a numbered ScriptError. Writing goes the other way through one Format
 * overload per event type, and its output uses the same syntax that the parser reads.
 */
#include "platform/input/input_script.h"

#include "platform/base/read_file.h"
#include "platform/input/names.h"
#include "platform/log/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <span>
#include <utility>

namespace engine {
namespace {

// About nineteen days at 60 frames a second; keeps frame sums far from overflow.
constexpr int kMaxFrame = 100'000'000;

// What is wrong with a line; reported with its number.
struct SyntaxError {
    std::string message;
};

// Being noreturn, it can end a function that returns a value, as in Args::Name and FindSyntax,
// without a dummy return after it.
[[noreturn]] void Fail(std::string message) { throw SyntaxError{std::move(message)}; }

// A newline is not listed because lines are split before tokenizing; Quoted tests for it
// separately. Counting '\r' as space lets files with CRLF line ends parse.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// ---- Tokens -----------------------------------------------------------------

// Whitespace separates tokens, '#' starts a comment, and a "quoted" token may
// hold both (with \" \\ \n \t \r escapes).
std::vector<std::string> Tokenize(std::string_view line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    auto endsToken = [&] { return i >= line.size() || IsSpace(line[i]) || line[i] == '#'; };
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string token;
        // A quote is special only as the first character of a token. Within a bare word, quotes
        // and backslashes are ordinary characters, so a"b is read as it stands.
        if (line[i] != '"') {
            while (!endsToken()) token += line[i++];
            tokens.push_back(std::move(token));
            continue;
        }
        ++i;
        for (;;) {
            // Tested before each character is read, and again after a backslash, so a line that
            // ends inside quotes fails instead of reading past its end.
            if (i >= line.size()) Fail("unterminated quote");
            char c = line[i++];
            if (c == '"') break;
            if (c != '\\') {
                token += c;
                continue;
            }
            if (i >= line.size()) Fail("unterminated quote");
            switch (char e = line[i++]) {
                case 'n': token += '\n'; break;
                case 't': token += '\t'; break;
                case 'r': token += '\r'; break;
                case '"':
                case '\\': token += e; break;
                default: Fail(fmt::format("unknown escape '\\{}' in quotes", e));
            }
        }
        // "a"b is refused, while "a"#note is accepted because a comment may follow directly. An
        // empty pair of quotes still yields a token, an empty one.
        if (!endsToken()) Fail("a closing quote must end its word");
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::string Quoted(std::string_view text) {
    // Text stays bare only if Tokenize would return it unchanged. Empty text needs quotes or it
    // would yield no token at all, and a leading quote would open a quoted token. A backslash
    // alone does not force quotes, since bare words have no escapes.
    bool plain = !text.empty() && text.front() != '"' &&
                 std::none_of(text.begin(), text.end(), [](char c) { return IsSpace(c) || c == '#' || c == '\n'; });
    if (plain) return std::string(text);
    std::string out = "\"";
    // Escapes what Tokenize decodes, so the two must change together. A newline has to be escaped,
    // or it would split the event over two lines.
    for (char c : text) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out + '"';
}

// ---- Frames -----------------------------------------------------------------

// N, A-B or A-B/S; last becomes the last frame the range plays.
FrameRange ParseFrames(std::string_view token) {
    auto number = [&](std::string_view digits) {
        // from_chars leaves the value alone when it fails, so it starts out as an invalid frame.
        int value = -1;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Checked ahead of the general test so that a number too large for int gets the message
        // about the limit, not the one about bad syntax.
        if (ec == std::errc::result_out_of_range || (ec == std::errc{} && value > kMaxFrame)) {
            Fail(fmt::format("frame '{}' is past the last frame allowed, {}", token, kMaxFrame));
        }
        // The end test refuses trailing characters, as in 12x. Empty parts fail too: 12- has
        // nothing after the dash and -5 nothing before it.
        if (ec != std::errc{} || end != digits.data() + digits.size() || value < 0) {
            Fail(fmt::format("bad frame '{}': expected N, A-B or A-B/S", token));
        }
        return value;
    };
    std::size_t slash = token.find('/');
    // Without a slash, find gives npos and the substring is the whole token.
    std::string_view span = token.substr(0, slash);
    std::size_t dash = span.find('-');
    if (slash != std::string_view::npos && dash == std::string_view::npos) {
        Fail(fmt::format("bad frame '{}': a step needs a range, as in A-B/S", token));
    }
    FrameRange r;
    r.first = number(span.substr(0, dash));
    r.last = dash == std::string_view::npos ? r.first : number(span.substr(dash + 1));
    r.step = slash == std::string_view::npos ? 1 : number(token.substr(slash + 1));
    if (r.last < r.first) Fail(fmt::format("frame range '{}' ends before it starts", token));
    if (r.step < 1) Fail(fmt::format("frame range '{}' needs a step of 1 or more", token));
    // 10-20/4 plays 10, 14 and 18: (20 - 10) % 4 is 2, so last becomes 18. The division by the
    // step relies on the check for a step below 1 just above.
    r.last -= (r.last - r.first) % r.step;
    // 10-12/5 plays frame 10 alone, so it ends up identical to a plain 10.
    if (r.first == r.last) r.step = 1;
    return r;
}

// Writes the shortest form of a range. What it prints is the trimmed range: 10-20/4 comes back as
// 10-18/4, which parses to the same frames.
std::string FormatFrames(const FrameRange& r) {
    if (r.first == r.last) return fmt::format("{}", r.first);
    if (r.step == 1) return fmt::format("{}-{}", r.first, r.last);
    return fmt::format("{}-{}/{}", r.first, r.last, r.step);
}

// ---- Event arguments --------------------------------------------------------

class Args {
public:
    // Only views are kept, so the name and the tokens must outlive this object; ParseInputScript
    // holds the tokens for the whole line.
    Args(std::string_view event, std::span<const std::string> tokens) : event_(event), tokens_(tokens) {}

    bool More() const { return next_ < tokens_.size(); }

    // Each call consumes one token, so parsers must ask for arguments in the order they stand on
    // the line. The text passed in serves only the error message.
    const std::string& Next(std::string_view what) {
        if (!More()) Fail(fmt::format("{}: missing {}", event_, what));
        return tokens_[next_++];
    }

    template <class E>
    E Name(std::string_view what, std::optional<E> (*parse)(std::string_view)) {
        const std::string& token = Next(what);
        if (std::optional<E> value = parse(token)) return *value;
        Fail(fmt::format("{}: unknown {} '{}'", event_, what, token));
    }

    float Number(std::string_view what, float lowest = -std::numeric_limits<float>::max(),
                 float highest = std::numeric_limits<float>::max()) {
        const std::string& token = Next(what);
        float value = 0;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        // from_chars accepts inf and nan, hence the finite check. The end test refuses a number
        // with something after it, such as 1.5x.
        if (ec != std::errc{} || end != token.data() + token.size() || !std::isfinite(value)) {
            Fail(fmt::format("{}: {} must be a number, got '{}'", event_, what, token));
        }
        if (value < lowest || value > highest) {
            Fail(fmt::format("{}: {} must be between {} and {}, got {}", event_, what, lowest, highest, token));
        }
        return value;
    }

    Vec2 Position() {
        float x = Number("x");
        return {x, Number("y")};
    }

    int Id(std::string_view what) {
        const std::string& token = Next(what);
        int value = -1;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (ec != std::errc{} || end != token.data() + token.size() || value < 0) {
            Fail(fmt::format("{}: {} must be a whole number from 0, got '{}'", event_, what, token));
        }
        return value;
    }

    // Controller events end with an optional slot.
    int Slot() { return More() ? Id("controller slot") : 0; }

    // Called after an event's parser has run, so that surplus arguments are an error and not
    // silently ignored.
    void End() const {
        if (More()) Fail(fmt::format("{}: unexpected '{}'", event_, tokens_[next_]));
    }

private:
    std::string_view event_;
    std::span<const std::string> tokens_;
    std::size_t next_ = 0;
};

// ---- Events -----------------------------------------------------------------

// What one line yields, each with its frame offset (taps release a frame later).
using Emitted = std::vector<std::pair<int, InputEvent>>;

// An event that happens on the line's own frames, without an offset.
Emitted Once(InputEvent event) { return {{0, std::move(event)}}; }
// The release comes first: on a frame where a range of taps lets go of one
// tap and presses the next, the key goes up before it goes down again.
Emitted Tap(InputEvent press, InputEvent release) { return {{1, std::move(release)}, {0, std::move(press)}}; }

Key ReadKey(Args& a) { return a.Name<Key>("key", ParseKey); }
MouseButton ReadMouseButton(Args& a) { return a.Name<MouseButton>("mouse button", ParseMouseButton); }
GamepadButton ReadButton(Args& a) { return a.Name<GamepadButton>("button", ParseGamepadButton); }

Emitted TouchLine(Args& a, TouchAction action) {
    int id = a.Id("touch id");
    // Up and Cancel read no position, so touch_up 1 5 5 fails in End with an unexpected '5'.
    bool placed = action == TouchAction::Down || action == TouchAction::Move;
    return Once(TouchEvent{id, action, placed ? a.Position() : Vec2{}});
}

Emitted ButtonLine(Args& a, bool down) {
    // Read into a local first: the braces below evaluate left to right and start with the slot,
    // which stands last on the line.
    GamepadButton button = ReadButton(a);
    return Once(ButtonEvent{a.Slot(), button, down});
}

// Pairs an event's name with the function that reads its arguments. The lambdas in the table
// capture nothing, which is what lets them convert to this plain function pointer.
struct EventSyntax {
    std::string_view name;
    Emitted (*parse)(Args&);
};

// The words on the left are the file format, so renaming one breaks existing scripts. Names
// produced by the Format overloads below must appear here, or a saved script would not load.
constexpr EventSyntax kEvents[] = {
    {"key_down", [](Args& a) { return Once(KeyEvent{ReadKey(a), true}); }},
    {"key_up", [](Args& a) { return Once(KeyEvent{ReadKey(a), false}); }},
    {"key_tap",
     [](Args& a) {
         // Read once and used for both events, because a second ReadKey would consume another
         // token.
         Key key = ReadKey(a);
         return Tap(KeyEvent{key, true}, KeyEvent{key, false});
     }},
    {"text", [](Args& a) { return Once(TextEvent{a.Next("text")}); }},
    {"mouse_move", [](Args& a) { return Once(MouseMoveEvent{a.Position()}); }},
    {"mouse_delta",
     [](Args& a) {
         float dx = a.Number("dx");
         return Once(MouseDeltaEvent{{dx, a.Number("dy")}});
     }},
    {"mouse_down", [](Args& a) { return Once(MouseButtonEvent{ReadMouseButton(a), true}); }},
    {"mouse_up", [](Args& a) { return Once(MouseButtonEvent{ReadMouseButton(a), false}); }},
    {"mouse_click",
     [](Args& a) {
         MouseButton button = ReadMouseButton(a);
         return Tap(MouseButtonEvent{button, true}, MouseButtonEvent{button, false});
     }},
    {"wheel", [](Args& a) { return Once(WheelEvent{a.Number("dy")}); }},
    {"touch_down", [](Args& a) { return TouchLine(a, TouchAction::Down); }},
    {"touch_move", [](Args& a) { return TouchLine(a, TouchAction::Move); }},
    {"touch_up", [](Args& a) { return TouchLine(a, TouchAction::Up); }},
    {"touch_cancel", [](Args& a) { return TouchLine(a, TouchAction::Cancel); }},
    {"controller_add",
     [](Args& a) {
         // A name is possible only after an explicit slot: controller_add Pad fails, as Pad is
         // taken for the slot number. Without a name the event carries an empty one, and Input
         // makes up a label from the slot.
         int slot = a.Slot();
         return Once(ControllerEvent{slot, true, a.More() ? a.Next("name") : std::string()});
     }},
    {"controller_remove", [](Args& a) { return Once(ControllerEvent{a.Slot(), false, {}}); }},
    {"stick",
     [](Args& a) {
         GamepadStick stick = a.Name<GamepadStick>("stick", ParseGamepadStick);
         // A value outside the range is an error in a script, whereas Gamepad::SetStick would
         // clamp it.
         float x = a.Number("x", -1, 1);
         float y = a.Number("y", -1, 1);
         return Once(StickEvent{a.Slot(), stick, {x, y}});
     }},
    {"trigger",
     [](Args& a) {
         GamepadTrigger trigger = a.Name<GamepadTrigger>("trigger", ParseGamepadTrigger);
         float value = a.Number("value", 0, 1);
         return Once(TriggerEvent{a.Slot(), trigger, value});
     }},
    {"button_down", [](Args& a) { return ButtonLine(a, true); }},
    {"button_up", [](Args& a) { return ButtonLine(a, false); }},
    {"button_tap",
     [](Args& a) {
         GamepadButton button = ReadButton(a);
         // Taken before the Tap call so that press and release go to the same controller.
         int slot = a.Slot();
         return Tap(ButtonEvent{slot, button, true}, ButtonEvent{slot, button, false});
     }},
    {"gyro",
     [](Args& a) {
         float x = a.Number("x");
         float y = a.Number("y");
         return Once(GyroEvent{{x, y, a.Number("z")}});
     }},
    {"app_background", [](Args&) { return Once(AppEvent{true}); }},
    {"app_foreground", [](Args&) { return Once(AppEvent{false}); }},
};

// Ignores case, so Key_Down finds key_down. The result refers to the static table and stays valid,
// and its name gives error messages the table's spelling.
const EventSyntax& FindSyntax(std::string_view name) {
    for (const EventSyntax& s : kEvents) {
        if (input_names::EqualsIgnoreCase(s.name, name)) return s;
    }
    Fail(fmt::format("unknown event '{}'", name));
}

// ---- Formatting -------------------------------------------------------------

std::string SlotSuffix(int slot) { return slot == 0 ? std::string() : fmt::format(" {}", slot); }

std::string Format(const KeyEvent& e) { return fmt::format("{} {}", e.down ? "key_down" : "key_up", KeyName(e.key)); }
std::string Format(const TextEvent& e) { return "text " + Quoted(e.text); }
// fmt prints a float with the fewest digits that read back as the same value, so coordinates
// survive saving and loading.
std::string Format(const MouseMoveEvent& e) { return fmt::format("mouse_move {} {}", e.position.x, e.position.y); }
std::string Format(const MouseDeltaEvent& e) { return fmt::format("mouse_delta {} {}", e.delta.x, e.delta.y); }
std::string Format(const MouseButtonEvent& e) {
    return fmt::format("{} {}", e.down ? "mouse_down" : "mouse_up", MouseButtonName(e.button));
}
std::string Format(const WheelEvent& e) { return fmt::format("wheel {}", e.delta); }
std::string Format(const TouchEvent& e) {
    switch (e.action) {
        case TouchAction::Down: return fmt::format("touch_down {} {} {}", e.id, e.position.x, e.position.y);
        case TouchAction::Move: return fmt::format("touch_move {} {} {}", e.id, e.position.x, e.position.y);
        case TouchAction::Up: return fmt::format("touch_up {}", e.id);
        case TouchAction::Cancel: return fmt::format("touch_cancel {}", e.id);
    }
    // Reached only with an action outside the enum.
    return {};
}
std::string Format(const ControllerEvent& e) {
    if (!e.connected) return "controller_remove" + SlotSuffix(e.slot);
    if (e.name.empty()) return "controller_add" + SlotSuffix(e.slot);
    // The slot is written even when it is 0, because the parser reads the token after
    // controller_add as the slot and would take the name for it.
    return fmt::format("controller_add {} {}", e.slot, Quoted(e.name));
}
std::string Format(const StickEvent& e) {
    return fmt::format("stick {} {} {}{}", GamepadSideName(e.stick), e.value.x, e.value.y, SlotSuffix(e.slot));
}
std::string Format(const TriggerEvent& e) {
    return fmt::format("trigger {} {}{}", GamepadSideName(e.trigger), e.value, SlotSuffix(e.slot));
}
std::string Format(const GyroEvent& e) { return fmt::format("gyro {} {} {}", e.rate.x, e.rate.y, e.rate.z); }
std::string Format(const AppEvent& e) { return e.background ? "app_background" : "app_foreground"; }
// Taps are not restored as such: 3 button_tap A is written as 4 button_up A followed by 3
// button_down A, which parses to the same two events.
std::string Format(const ButtonEvent& e) {
    return fmt::format("{} {}{}", e.down ? "button_down" : "button_up", GamepadButtonName(e.button), SlotSuffix(e.slot));
}

}  // namespace

// Takes the maximum over all events, since they stand in file order and not by frame. An empty
// script gives -1.
int InputScript::LastFrame() const {
    int last = -1;
    for (const ScriptedEvent& e : events) last = std::max(last, e.frames.last);
    return last;
}

std::string ScriptError::ToString() const {
    return line > 0 ? fmt::format("line {}: {}", line, message) : message;
}

// All or nothing: the first bad line ends parsing, and the events gathered before it are dropped
// in favour of an empty script with the error.
ParsedInputScript ParseInputScript(std::string_view text) {
    std::vector<ScriptedEvent> events;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a newline: find then gives npos, and the minimum turns that into
        // the end of the text. The start moves past the end after it, which stops the loop.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so reported numbers match the file.
        ++lineNumber;
        try {
            std::vector<std::string> tokens = Tokenize(line);
            if (tokens.empty()) continue;
            FrameRange frames = ParseFrames(tokens[0]);
            if (tokens.size() < 2) Fail("missing event after the frame");
            const EventSyntax& syntax = FindSyntax(tokens[1]);
            Args args(syntax.name, std::span(tokens).subspan(2));
            Emitted emitted = syntax.parse(args);
            args.End();
            for (auto& [offset, event] : emitted) {
                // Only a tap's release has an offset, and frames.last is at most kMaxFrame here,
                // so the sum is far from overflowing int.
                if (frames.last + offset > kMaxFrame) {
                    Fail(fmt::format("{}: the release falls past the last frame allowed, {}", syntax.name, kMaxFrame));
                }
                // The whole range moves by the offset: 10-14/2 button_tap A gives a release on
                // 11-15/2 and a press on 10-14/2.
                FrameRange shifted{frames.first + offset, frames.last + offset, frames.step};
                events.push_back({shifted, std::move(event)});
            }
        } catch (const SyntaxError& e) {
            return {{}, ScriptError{lineNumber, e.message}};
        }
    }
    return {InputScript{std::move(events)}, std::nullopt};
}

ParsedInputScript LoadInputScript(const std::string& path) {
    const std::optional<std::string> text = ReadFile(path);
    if (!text) return {{}, ScriptError{0, fmt::format("cannot open input script '{}'", path)}};
    return ParseInputScript(*text);
}

std::string FormatInputEvent(const InputEvent& event) {
    // Resolved at compile time for every alternative of InputEvent, so a type added there needs a
    // Format overload as well as a row in kEvents.
    return std::visit([](const auto& e) { return Format(e); }, event);
}

std::string FormatInputScript(const InputScript& script) {
    std::string out;
    for (const ScriptedEvent& e : script.events) {
        // Events keep their list order, which matters where a release and a press of one button
        // meet on the same frame.
        fmt::format_to(std::back_inserter(out), "{} {}\n", FormatFrames(e.frames), FormatInputEvent(e.event));
    }
    return out;
}

bool SaveInputScript(const std::string& path, const InputScript& script) {
    // Binary mode keeps each newline a single character on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << FormatInputScript(script);
    // Closed before the check because buffered text may reach the disk only now. A failed open
    // also leaves the stream in a failed state, so the one test covers opening, writing and
    // closing.
    out.close();
    if (!out) {
        log::Error("Input: cannot write input script '{}'", path);
        return false;
    }
    return true;
}

}  // namespace engine
