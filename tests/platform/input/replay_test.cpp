/*
 * Proves that a recorded session plays back to the same visible state, frame by frame, and checks
 * how a player keeps time with Input. SDL events pass through SdlInput into a live Input while a
 * recorder listens, and Describe takes a text snapshot at the end of each frame. The recording is
 * then formatted, parsed and played into a second Input, whose snapshots must match. In both runs
 * BeginFrame comes before the frame's events, since it clears what lasts only one frame.
 */
#include "platform/input/script_playback.h"
#include "platform/input/sdl_input.h"
#include "sdl_events.h"
#include "support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace ev = sdl_events;

// Everything game code can read from Input, as text, so a mismatch shows
// exactly what differs.
std::string Describe(const Input& in) {
    std::string s;
    auto out = std::back_inserter(s);
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        Key key = static_cast<Key>(k);
        // Idle keys are left out to keep the snapshot short. A key that is active on one side only
        // still adds a line there, so the difference shows.
        if (in.GetKey(key) || in.GetKeyDown(key) || in.GetKeyUp(key)) {
            fmt::format_to(out, "key {} {}{}{}\n", KeyName(key), in.GetKeyDown(key) ? "down " : "",
                           in.GetKey(key) ? "held " : "", in.GetKeyUp(key) ? "up" : "");
        }
    }
    fmt::format_to(out, "text '{}'\n", in.Text());
    fmt::format_to(out, "mouse {},{} delta {},{} wheel {}\n", in.MousePosition().x, in.MousePosition().y,
                   in.MouseDelta().x, in.MouseDelta().y, in.WheelDelta());
    for (std::size_t b = 0; b < kMouseButtonCount; ++b) {
        MouseButton button = static_cast<MouseButton>(b);
        fmt::format_to(out, "mouse {} {}{}{}\n", MouseButtonName(button), in.GetMouseButtonDown(button),
                       in.GetMouseButton(button), in.GetMouseButtonUp(button));
    }
    for (const Touch& t : in.Pointers()) {
        fmt::format_to(out, "pointer {} phase {} at {},{} delta {},{}\n", t.id, static_cast<int>(t.phase),
                       t.position.x, t.position.y, t.Delta().x, t.Delta().y);
    }
    for (const Gamepad& g : in.Controllers()) {
        // Raw stick values are used, so a difference that the dead zone would hide is still
        // caught.
        fmt::format_to(out, "pad {} '{}' left {},{} right {},{} triggers {},{}", g.Slot(), g.Name(),
                       g.RawStick(GamepadStick::Left).x, g.RawStick(GamepadStick::Left).y,
                       g.RawStick(GamepadStick::Right).x, g.RawStick(GamepadStick::Right).y,
                       g.Trigger(GamepadTrigger::Left), g.Trigger(GamepadTrigger::Right));
        for (std::size_t b = 0; b < kGamepadButtonCount; ++b) {
            GamepadButton button = static_cast<GamepadButton>(b);
            if (g.GetButton(button) || g.GetButtonDown(button) || g.GetButtonUp(button)) {
                fmt::format_to(out, " {}:{}{}{}", GamepadButtonName(button), g.GetButtonDown(button),
                               g.GetButton(button), g.GetButtonUp(button));
            }
        }
        s += '\n';
    }
    fmt::format_to(out, "pads +{} -{}\n", in.ControllerConnectedThisFrame(), in.ControllerDisconnectedThisFrame());
    return s;
}

// One frame of a live session: what the game asks for, then what SDL says.
struct LiveFrame {
    // May be empty, in which case the frame asks for nothing.
    std::function<void(Input&)> game;
    std::vector<SDL_Event> events;
};

TEST(InputReplay, ARecordedSessionReplaysToTheSameStateEveryFrame) {
    Input live;
    SdlInput sdl(live);
    sdl.SetScreenSize(1280, 720);
    InputRecorder recorder;
    // Attached before the first frame, so the recording misses nothing and its frame 0 is the
    // session's first entry.
    sdl.SetRecorder(&recorder);
    ev::VirtualController pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    SDL_JoystickID p = pad.Instance();
    // Builds the request for a frame: relative(true) returns a function that turns relative mode
    // on when it is run.
    auto relative = [](bool on) { return [on](Input& in) { in.SetRelativeMouseMode(on); }; };

    // Covers cases that are easy to lose in a recording: a key pressed again while held, several
    // moves in one frame, finger 78 going down and up within a frame, a switch into relative mode
    // and back, and a controller that leaves. The last frame is empty, so both sides must also
    // agree on what fades.
    const std::vector<LiveFrame> session = {
        {{}, {pad.Added(), ev::Key(SDL_SCANCODE_W, true), ev::Motion(100, 200, 100, 200)}},
        {{}, {ev::Key(SDL_SCANCODE_W, true, true), ev::Text("id"), ev::Button(SDL_BUTTON_LEFT, true, 101, 200)}},
        {{},
         {ev::Motion(110, 205, 9, 5), ev::Motion(130, 190, 20, -15), ev::Text("kf"), ev::Text("a"),
          ev::Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), ev::Axis(p, SDL_CONTROLLER_AXIS_LEFTX, 12000),
          ev::Axis(p, SDL_CONTROLLER_AXIS_LEFTY, -30000)}},
        {{},
         {ev::Finger(SDL_FINGERMOTION, 77, 0.51f, 0.26f), ev::Finger(SDL_FINGERMOTION, 77, 0.53f, 0.2f),
          ev::Finger(SDL_FINGERDOWN, 78, 0.9f, 0.9f), ev::Finger(SDL_FINGERUP, 78, 0.91f, 0.9f),
          ev::Button(SDL_BUTTON_LEFT, false, 130, 190), ev::Wheel(1)}},
        {relative(true),
         {ev::Motion(640, 360, 4, -2), ev::Motion(640, 360, 3, 0), ev::Key(SDL_SCANCODE_W, false),
          ev::PadButton(p, SDL_CONTROLLER_BUTTON_A, true), ev::Axis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)}},
        {{},
         {ev::Finger(SDL_FINGERUP, 77, 0.53f, 0.2f), ev::PadButton(p, SDL_CONTROLLER_BUTTON_A, false),
          ev::Key(SDL_SCANCODE_SPACE, true), ev::Key(SDL_SCANCODE_SPACE, false)}},
        {relative(false), {ev::Motion(20, 30, -620, -330), pad.Removed()}},
        {{}, {}},
    };

    std::vector<std::string> recorded;
    for (const LiveFrame& f : session) {
        // The request runs before BeginFrame, so the mode is set by the time this frame's motion
        // arrives.
        if (f.game) f.game(live);
        sdl.BeginFrame();
        for (const SDL_Event& e : f.events) sdl.HandleEvent(e);
        recorded.push_back(Describe(live));
    }

    // Going through text, and not handing the recorded script straight to the player, puts the
    // formatter and parser under test as well.
    std::string text = FormatInputScript(recorder.Script());
    ParsedInputScript parsed = ParseInputScript(text);
    ASSERT_FALSE(parsed.error) << parsed.error->ToString() << "\n" << text;
    InputScriptPlayer player(parsed.script);
    // This Input has no SdlInput and is never put in relative mode, so its state must come from
    // the script alone.
    Input replay;
    // Plays as many frames as were recorded, which keeps the index in step with the snapshots.
    for (std::size_t frame = 0; frame < session.size(); ++frame) {
        replay.BeginFrame();
        player.PlayFrame(replay);
        EXPECT_EQ(Describe(replay), recorded[frame]) << "frame " << frame << " of\n" << text;
    }
    EXPECT_TRUE(player.Finished());

    // Only changes are written, and moves within a frame fold into one.
    EXPECT_EQ(text.find("key_down W"), text.rfind("key_down W")) << text;
    EXPECT_NE(text.find("2 mouse_move 130 190\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("2 mouse_move 110"), std::string::npos) << text;
    // The motions (4, -2) and (3, 0) of frame 4 add up to (7, -2). In relative mode they are
    // recorded as a delta, not as a position.
    EXPECT_NE(text.find("4 mouse_delta 7 -2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("2 text kfa\n"), std::string::npos) << text;
}

TEST(InputReplay, ScriptedControllerInputConnectsAController) {
    // The script never adds a controller, and Input ignores events for absent ones, so the player
    // has to connect slots 0 and 1 itself before their first events.
    ParsedInputScript parsed = ParseInputScript("0 stick left 0 1\n2 button_tap a 1\n");
    ASSERT_FALSE(parsed.error);
    InputScriptPlayer player(parsed.script);
    Input input;
    RunFrame(input);
    player.PlayFrame(input);
    EXPECT_TRUE(input.Controller().Connected());
    EXPECT_EQ(input.Controller().Stick(GamepadStick::Left), Vec2(0, 1));

    // Two more frames bring the script to frame 2, where the tap in slot 1 presses.
    RunFrame(input);
    player.PlayFrame(input);
    RunFrame(input);
    player.PlayFrame(input);
    ASSERT_NE(input.ControllerInSlot(1), nullptr);
    EXPECT_TRUE(input.ControllerInSlot(1)->GetButtonDown(GamepadButton::A));
    // The release, due on frame 3, has not been played yet.
    EXPECT_FALSE(player.Finished());
}

TEST(InputReplay, APlayerThatStartsLateCatchesUp) {
    ParsedInputScript parsed = ParseInputScript("0 key_down W\n1 key_down S\n5 key_down D\n");
    ASSERT_FALSE(parsed.error);
    InputScriptPlayer player(parsed.script);
    Input input;
    // Two frames begin before the player is first called, so Input is already on frame 1. The
    // player follows Input's frame and not its own number of calls: this one call plays W from
    // frame 0 and S from frame 1, while D waits for frame 5.
    RunFrame(input);
    RunFrame(input);
    player.PlayFrame(input);
    EXPECT_TRUE(input.GetKey(Key::W));
    // S counts as pressed on the current frame, because that is when its event was applied.
    EXPECT_TRUE(input.GetKeyDown(Key::S));
    EXPECT_FALSE(input.GetKey(Key::D));
}

}  // namespace
}  // namespace engine
