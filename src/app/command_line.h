#pragma once
// The shooter's command line, read and checked whole before anything starts:
// a mistyped option costs one message and a non-zero exit, never a run that
// quietly does something else. Uses CLI11 and the engine's options only.

#include "app/camera_place.h"
#include "platform/runtime/engine.h"

#include <optional>
#include <string>

struct CommandLine {
    engine::EngineOptions options;
    // Set when the program ends here: 0 after --help, 2 for a bad line.
    std::optional<int> exitCode;
    // The campaign: a level to start a new game in (an index or a name,
    // looked up in the campaign by the caller) at a difficulty, a save slot
    // to load ("1" to "10" or "last"), or the list of levels.
    std::string level;
    int difficulty = 0;
    std::string load;
    bool listLevels = false;
    // Where the view goes once there is one (--camera), for pictures.
    std::optional<CameraPlace> camera;
};

// options starts from the given defaults (the content folders of this build).
CommandLine ReadCommandLine(int argc, const char* const* argv, engine::EngineOptions defaults);
