/*
 * Makes a temporary content folder, fills it with what an engine needs to start, and removes it at
 * the end. The constructor leaves a project file and an empty scene in place, so Play works before
 * any further Write, and each Play builds its engine from the folder's current files.
 */
#include "content_sandbox.h"

#include "core/game/game_types.h"
#include "platform/runtime/engine.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzz {
namespace fs = std::filesystem;

namespace {

fs::path MakeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/shooter-fuzz-XXXXXX";
    // mkdtemp replaces the X's in the string's own buffer, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: cannot create a temporary folder");
        std::abort();
    }
    return pattern;
}

}  // namespace

ContentSandbox::ContentSandbox() : root_(MakeTempFolder()) {
    // Write opens files but makes no folders, so these must exist first.
    fs::create_directories(root_ / "Scenes");
    fs::create_directories(root_ / "Resources");
    fs::copy_file(fs::path(SHOOTER_ASSETS_DIR) / "project.json", root_ / "project.json");
    Write(kScene, R"({"objects": []})");
    RegisterGameTypes();
}

ContentSandbox::~ContentSandbox() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void ContentSandbox::Write(std::string_view relative, std::string_view text) {
    std::ofstream out(root_ / relative, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void ContentSandbox::Play() {
    engine::EngineOptions options;
    options.assets = root_;
    // The game's own content as the further root: its templates are found,
    // the sandbox's files win.
    options.generated = SHOOTER_ASSETS_DIR;
    options.dataDir = root_ / "data";
    options.scene = fs::path(kScene).stem().string();
    options.headless = true;
    options.frames = 1;
    engine::Engine engine(options);
    if (engine.Start()) engine.Frame();
}

}  // namespace fuzz
