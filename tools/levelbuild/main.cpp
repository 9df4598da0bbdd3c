// The level tool: builds every level source under assets/Levels into its
// scene, initial unit document and map, and writes the document of every
// campaign level whose scene is made by hand. Any broken level fails the
// run, with the file and the place of each problem on the error channel.

#include "core/game/game_types.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"
#include "tools/levelbuild/level_build.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <set>

namespace fs = std::filesystem;
using engine::log::Error;

namespace {

// The JSON files directly in a folder. A missing folder sets ec and gives an empty list, so having
// no sources is not an error.
std::vector<fs::path> SourcesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() == ".json") files.push_back(e.path());
    }
    // Directory order is unspecified; sorting keeps builds and their messages in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

// Points into the campaign's own vector, so it holds as long as that vector is neither changed nor
// destroyed; null when no level uses the scene.
const Level* EntryFor(const std::vector<Level>& campaign, const std::string& scene) {
    for (const Level& l : campaign) {
        if (l.SceneName == scene) return &l;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    levelbuild::BuildPaths paths;
    std::vector<std::string> only;
    CLI::App app{"Builds the campaign's levels: scenes, initial unit documents and maps"};
    app.add_option("--assets", paths.assets, "content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--out", paths.out, "generated content folder")->required();
    app.add_option("--maps", paths.maps, "folder for the levels' top-down maps");
    app.add_option("--source", only, "build only these level sources (outside the campaign's checks)");
    CLI11_PARSE(app, argc, argv);

    RegisterGameTypes();
    std::error_code ec;
    std::filesystem::create_directories(paths.out / "Resources", ec);
    engine::Resources::SetRoot(paths.assets);
    std::optional<std::vector<Level>> campaign = LevelManager::ReadCampaign();
    if (!campaign) return 1;
    const std::vector<fs::path> sources = only.empty() ? SourcesIn(paths.assets / "Levels") : std::vector<fs::path>(only.begin(), only.end());
    bool ok = true;
    std::set<std::string> built;
    if (!sources.empty()) {
        // Read once and shared by all sources; skipped when there are none.
        std::optional<levelbuild::UnitCatalogue> catalogue = levelbuild::UnitCatalogue::Read(paths.assets);
        if (!catalogue) return 1;
        for (const fs::path& source : sources) {
            const std::string scene = source.stem().string();
            // The &= does not short-circuit, so levels after a broken one are still built and
            // report their own problems.
            ok &= levelbuild::BuildFromSource(source, *catalogue, paths, only.empty() ? EntryFor(*campaign, scene) : nullptr);
            // Recorded even after a failure, so the loop below does not take a broken source's
            // level for a hand-made one.
            built.insert(scene);
        }
    }
    // Named sources are built alone: the campaign's hand-made scenes are left as they are.
    if (!only.empty()) return ok ? 0 : 1;
    for (const Level& level : *campaign) {
        // Left to do are levels that have a scene and a unit document to write but no source of
        // their own.
        if (!level.HasScene() || level.levelUnits.empty() || built.count(level.SceneName)) continue;
        if (!levelbuild::BuildFromHandMadeScene(level, paths)) {
            Error("level '{}': no initial document written", level.name);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
