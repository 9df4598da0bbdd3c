// moduledata: prepares a module library for the procedural map. Reads a
// library description and writes the module data content file.

#include "moduledata/library_description.h"
#include "platform/log/log.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <sstream>

namespace {

// Shown as the footer of --help through app.footer in main. No code reads the rules from here, so
// a change to how modules are matched has to be copied into this text by hand.
constexpr const char* kRules = R"(
The module list holds every prototype turned by 0 to 3 quarter turns about the
vertical axis (a turn takes Forward to Right), less the turns that cannot be
told apart: both top and bottom invariant, and every side face showing the
same connector, flip and flags as in a kept turn. Turned once, a module shows
its prototype's Back face on its Left side, Left on Forward, and so on.

Module B may stand next to module A in direction d when the face A shows in d
and the face B shows back:
  - have the same connector;
  - side faces: one of them is symmetric ("s"), or exactly one is flipped
    ("F"), since a face seen from across is mirrored;
  - top and bottom faces: one of them is invariant ("i"), or face rotation
    ("b", "c", "d" for 1 to 3) plus module rotation agree modulo 4;
  - neither lists the other's prototype in ExcludedNeighbours;
  - a face with EnforceWalkableNeighbor needs a Walkable face across.

Prototypes that give no connectors get them from their mesh (GuessConnectors),
matched against the faces of the prototypes that have a connector other than 0.
Every module must be reachable from every direction, or nothing is written.
)";

// Binary mode keeps line endings as they are on disk, so the comparison under --check is byte for
// byte. A file that cannot be opened gives nullopt rather than an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Prepares a module library for the procedural map: reads a library description and writes the "
                 "module data file that the map loads."};
    app.footer(kRules);
    std::string libraryPath;
    std::string outputPath;
    bool check = false;
    app.add_option("library", libraryPath, "the library description (JSON)")->required();
    app.add_option("-o,--output", outputPath, "the module data file to write (JSON)")->required();
    app.add_flag("--check", check, "write nothing; fail when the output file is not what the library gives");
    CLI11_PARSE(app, argc, argv);

    auto library = moduledata::LoadLibraryDescription(libraryPath);
    if (!library) return 1;
    // Counted before the move below, which gives the prototypes away; the closing log line still
    // needs the number.
    const size_t prototypes = library->Prototypes.size();
    auto data = moduledata::PrepareModuleData(std::move(*library));
    if (!data) {
        engine::log::Error("moduledata: {} has unreachable modules; nothing written", libraryPath);
        return 1;
    }
    const std::string text = data->Serialize();

    if (check) {
        // An empty optional is unequal to any string, so an output file that does not exist yet
        // counts as out of date too.
        if (ReadFile(outputPath) != text) {
            engine::log::Error("moduledata: {} is out of date with {}; run moduledata {} -o {}", outputPath,
                               libraryPath, libraryPath, outputPath);
            return 1;
        }
        engine::log::Info("moduledata: {} is up to date", outputPath);
        return 0;
    }
    std::ofstream out(outputPath, std::ios::binary);
    out << text;
    // A stream that failed to open ignores the write and stays failed, so this one test covers
    // both opening and writing. Without the flush, bytes still in the buffer could fail to reach
    // the disk after success was logged.
    if (!out.flush()) {
        engine::log::Error("moduledata: cannot write {}", outputPath);
        return 1;
    }
    engine::log::Info("moduledata: {} prototypes, {} modules -> {}", prototypes, data->Modules.size(), outputPath);
    return 0;
}
