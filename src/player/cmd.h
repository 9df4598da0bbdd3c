#pragma once

// One frame's movement input, each axis -1..1.
struct Cmd {
    float forwardMove = 0;  // positive forward
    float rightMove = 0;    // positive right
    float upMove = 0;       // not used
};
