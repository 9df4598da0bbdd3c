// The level-authoring tool: writes each campaign level's initial unit
// document from its scene. A level scene keeps its units under an inactive
// root object "Units" (so playing the scene never makes them live); the
// tool loads the scene, wakes that root and writes the live units, with a
// fresh player holding the pistol, as the document the level's `levelUnits`
// names, under the output folder's Resources/. Broken wiring fails it with
// the scene and the unit named.

#include "core/game/game_types.h"
#include "core/levels/level_manager.h"
#include "persistence/mono_unit.h"
#include "persistence/save_manager.h"
#include "persistence/unit_editor.h"
#include "platform/log/log.h"
#include "platform/runtime/engine.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;
using engine::log::Error;

namespace {

// Ids are unique and every id a unit's lists name is placed in the level.
bool WiringHolds(const std::string& scene, const std::vector<MonoUnit*>& units) {
    std::map<int, std::string> byId;
    bool ok = true;
    for (MonoUnit* u : units) {
        auto [it, fresh] = byId.emplace(u->Id, u->gameObject().name());
        if (!fresh) {
            Error("{}: units '{}' and '{}' share the id {}", scene, it->second, u->gameObject().name(), u->Id);
            ok = false;
        }
    }
    for (MonoUnit* u : units) {
        for (const std::vector<int>* list : {&u->OnCreate, &u->OnDestroy}) {
            for (int id : *list) {
                if (byId.count(id)) continue;
                Error("{}: unit '{}' names id {}, which no unit of the level has", scene, u->gameObject().name(), id);
                ok = false;
            }
        }
    }
    return ok;
}

bool WriteLevel(const fs::path& assets, const fs::path& out, const Level& level) {
    const fs::path store = out / ".levelunits-store";
    engine::EngineOptions o;
    o.assets = assets;
    o.dataDir = store;
    o.scene = level.SceneName;
    o.headless = true;
    o.frames = 0;
    engine::Engine engine(o);
    if (!engine.Start()) return false;
    engine::GameObject* root = nullptr;
    for (engine::GameObject* go : engine.world().Objects()) {
        if (!go->transform().parent() && go->name() == "Units") root = go;
    }
    if (!root) {
        Error("Scenes/{}.json: no root object \"Units\" holding the level's units", level.SceneName);
        return false;
    }
    root->SetActive(true);
    if (!WiringHolds("Scenes/" + level.SceneName + ".json", UnitEditor::LiveUnits())) return false;
    const fs::path file = out / "Resources" / (level.levelUnits + ".txt");
    if (!SaveManager::SaveFromEditor(file, 100, 0, 0, 0, 0, 0)) return false;
    engine::log::Info("{}: {} units", file.string(), UnitEditor::LiveUnits().size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, out;
    CLI::App app{"Writes each campaign level's initial unit document from its scene"};
    app.add_option("--assets", assets, "content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "generated content folder")->required();
    CLI11_PARSE(app, argc, argv);

    RegisterGameTypes();
    engine::Resources::SetRoot(assets);
    std::optional<std::vector<Level>> levels = LevelManager::ReadCampaign();
    if (!levels) return 1;
    bool ok = true;
    for (const Level& level : *levels) {
        if (!level.HasScene() || level.levelUnits.empty()) continue;
        if (!WriteLevel(assets, out, level)) {
            Error("level '{}': no initial document written", level.name);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
