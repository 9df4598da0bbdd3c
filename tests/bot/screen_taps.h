#pragma once
// While the player is out of control the bot reads the screen as a player
// does: a button that goes on (a loading screen's continue, a win or end
// screen's tap to skip) is tapped with a finger at its middle. Menus and
// other buttons it leaves alone.

#include "platform/input/input.h"

#include <optional>
#include <string>

namespace playtest {

class ScreenTaps {
public:
    // Lifts last frame's finger; taps the button that goes on, if one is up
    // and ready. Returns its name when it taps.
    std::optional<std::string> Feed(engine::Input& input);
    // Lifts a finger that is down.
    void Release(engine::Input& input);

private:
    bool fingerDown_ = false;
    int framesShown_ = 0;  // a button is tapped once it has been up a moment
};

}  // namespace playtest
