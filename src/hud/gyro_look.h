#pragma once
// Looking around by turning the phone: the gyroscope's rate becomes a turn
// of the view, as much as the phone turned at the default sensitivities
// (Setting_GyroscopeSensY for left and right, Setting_GyroscopeSensX for up
// and down; 25 is one to one). Nothing turns while the setting is off, while
// the player is out of control, or on a device without a gyroscope.

#include "platform/math/vec.h"

class GyroLook {
public:
    static constexpr float kOneToOne = 25;

    // This frame's turn in degrees: x to the right, y upwards.
    static engine::Vec2 Turn(float dt);
};
