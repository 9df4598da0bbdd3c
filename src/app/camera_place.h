#pragma once
// Where --camera puts the view for a picture: a point in the level and a
// look, yaw about the vertical (0 faces +z, 90 faces +x, as a level's
// "facing") and pitch from -90 (straight down) to 90 (straight up). Plain
// text in, numbers out, so the command line and its tests share one reading.

#include <optional>
#include <string>
#include <string_view>

struct CameraPlace {
    float x = 0, y = 0, z = 0;
    float yaw = 0;
    float pitch = 0;
};

// "x,y,z,yaw" or "x,y,z,yaw,pitch"; nothing, with `error` saying what is
// wrong, for anything else.
std::optional<CameraPlace> ParseCameraPlace(std::string_view text, std::string& error);
