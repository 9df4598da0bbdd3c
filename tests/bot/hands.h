#pragma once
// The bot's hands on a desktop player's controls: W/A/S/D held to walk,
// the mouse (in mouse-look mode) moved to look and its left button held to
// fire, Left Shift tapped to jump, R tapped to use, a number key to pick a
// weapon. Each frame the bot says what it wants and the hands turn that
// into the frame's input events, the ones a keyboard and mouse would send:
// a key goes down and up only when its state changes.

#include "platform/input/input.h"
#include "platform/math/vec.h"

#include <optional>
#include <vector>

namespace playtest {

// Where the bot looks, in degrees: yaw about the vertical (0 looks along
// +z, 90 along +x) and pitch (positive looks down).
struct Facing {
    float yaw = 0;
    float pitch = 0;

    static Facing Along(engine::Vec3 direction);
};

struct Intent {
    std::optional<engine::Vec3> walk;  // the way to walk (its level part counts), or stand
    Facing look;                       // where to turn
    bool fire = false;
    bool use = false;   // pressed once
    bool jump = false;  // pressed once
    int weapon = 0;     // 1 to 6: that weapon's key, pressed once; 0 none
};

class Hands {
public:
    // `degreesPerPixel`: how far a pixel of mouse motion turns the view.
    void Feed(engine::Input& input, const Intent& intent, Facing now, float degreesPerPixel, float dt);
    // Lets go of everything.
    void Release(engine::Input& input);

private:
    void Hold(engine::Input& input, engine::Key key, bool down);
    void Tap(engine::Input& input, engine::Key key);

    std::vector<engine::Key> held_;
    std::vector<engine::Key> tapped_;  // down last frame, up this one
    bool fireHeld_ = false;
};

}  // namespace playtest
