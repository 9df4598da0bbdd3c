#pragma once
// The shooter's command line, read and checked whole before anything starts:
// a mistyped option costs one message and a non-zero exit, never a run that
// quietly does something else. Uses CLI11 and the engine's options only.

#include "platform/runtime/engine.h"

#include <optional>

struct CommandLine {
    engine::EngineOptions options;
    // Set when the program ends here: 0 after --help, 2 for a bad line.
    std::optional<int> exitCode;
};

// options starts from the given defaults (the content folders of this build).
CommandLine ReadCommandLine(int argc, const char* const* argv, engine::EngineOptions defaults);
