/*
 * Builds a level's generated files in one of two ways and reports success as a bool. From a
 * source, the old outputs are removed, the source is read and checked, the scene is written, and a
 * headless engine loads that scene for the checks that need a live world; only then are the unit
 * document and the map written. From a hand-made scene, the engine loads the existing scene, and
 * the document is saved from the units under its root. Both gather faults in a Problems list and
 * stop before saving the document when it holds one.
 */
#include "tools/levelbuild/level_build.h"

#include "persistence/mono_unit.h"
#include "persistence/save_manager.h"
#include "persistence/unit_editor.h"
#include "platform/log/log.h"
#include "platform/runtime/engine.h"
#include "tools/levelbuild/level_document.h"
#include "tools/levelbuild/level_map.h"
#include "tools/levelbuild/scene_writer.h"
#include "tools/levelbuild/section_ways.h"
#include "tools/levelbuild/source_checks.h"
#include "tools/levelbuild/world_checks.h"

#include <fmt/format.h>

#include <map>

namespace fs = std::filesystem;
using engine::log::Error;

namespace levelbuild {
namespace {

// A headless engine on the level's scene, with the generated content found.
engine::EngineOptions HeadlessOn(const std::string& scene, const BuildPaths& paths) {
    engine::EngineOptions o;
    o.assets = paths.assets;
    o.generated = paths.out;
    o.dataDir = paths.out / ".levelbuild-store";
    o.scene = scene;
    o.headless = true;
    o.frames = 0;
    return o;
}

// A source in the content is named from the project ("assets/Levels/X.json"), any other as given.
std::string Shown(const fs::path& file, const fs::path& assets) {
    std::error_code ec;
    // For assets "p/assets" and file "p/assets/Levels/X.json" this is "Levels/X.json", shown as
    // "assets/Levels/X.json". A path that starts with ".." lies outside and is shown unchanged.
    // The empty test comes first because an empty path has no first part to look at.
    const fs::path rel = fs::relative(file, assets, ec);
    const bool inside = !ec && !rel.empty() && *rel.begin() != "..";
    return inside ? (fs::absolute(assets, ec).filename() / rel).generic_string() : file.string();
}

// Compares the source with the campaign's record, which repeats some of its facts. Every mismatch
// is noted, not just the first; the start may differ by 0.01, and a source without music is not
// compared.
void CheckCampaignEntry(const LevelSource& source, const std::string& scene, const Level& entry, Problems& problems) {
    const std::string where = "the campaign's level '" + entry.name + "'";
    if (entry.levelUnits != "Levels/" + scene) {
        problems.At(where, "its levelUnits is '" + entry.levelUnits + "', the document is written to 'Levels/" + scene + "'");
    }
    const Vec3 a = entry.StartPlayerPosition, b = source.player.at;
    if (Vec3::Distance(a, b) > 0.01f) {
        problems.At("player", fmt::format("the start ({}, {}, {}) is not {}'s StartPlayerPosition ({}, {}, {})", b.x, b.y, b.z,
                                          where, a.x, a.y, a.z));
    }
    if (!source.music.empty() && source.music != entry.MusicTheme) {
        problems.At("music", "'" + source.music + "' is not " + where + "'s MusicTheme '" + entry.MusicTheme + "'");
    }
}

}  // namespace

bool BuildFromSource(const fs::path& file, UnitCatalogue& catalogue, const BuildPaths& paths, const Level* entry) {
    const std::string shown = Shown(file, paths.assets);
    const std::string scene = file.stem().string();
    const fs::path sceneFile = paths.out / "Scenes" / (scene + ".json");
    const fs::path document = paths.out / "Resources" / "Levels" / (scene + ".txt");
    std::error_code ec;
    fs::remove(sceneFile, ec);  // a broken level leaves nothing behind
    fs::remove(document, ec);

    std::optional<LevelSource> source = ReadLevelSource(file, shown);
    if (!source) return false;
    Problems problems(shown);
    CheckSource(*source, catalogue, problems);
    if (entry) CheckCampaignEntry(*source, scene, *entry, problems);
    // Both checks above have run by now, so one build shows the faults of the source and of the
    // campaign entry together.
    if (!problems.none()) return false;

    // The engine below loads the scene from disk, so the file has to be there before it starts.
    if (!WriteFileAtomically(sceneFile, WriteScene(*source, catalogue.templates()).dump(1))) return false;
    bool built = false;
    {
        // Declared before the engine, so it is listening when the scene loads and is destroyed
        // after the engine.
        engine::log::Capture loading;
        engine::Engine engine(HeadlessOn(scene, paths));
        const bool started = engine.Start();
        for (const std::string& e : loading.Errors()) {
            // Only errors that mention this scene's file name count against the level; others
            // logged during the start do not stop it.
            if (e.find(sceneFile.filename().string()) != std::string::npos) problems.At("scene", "it does not load cleanly (above)");
        }
        if (!started) problems.At("scene", "the written scene does not start");
        // Each stage runs only while the list is empty, so later checks do not work on a world
        // already known to be wrong.
        if (problems.none()) CheckWorld(*source, catalogue, problems);
        if (problems.none()) CheckSectionWays(source->player.at, problems);
        if (problems.none()) {
            built = WriteFileAtomically(document, WriteUnitSave(LevelDocument(*source, catalogue)));
            if (built && !paths.maps.empty()) built = DrawLevelMap(*source, catalogue, paths.maps / (scene + ".png"));
        }
    }
    // The block above has closed, so the engine is gone before its scene file is removed.
    if (!built) fs::remove(sceneFile, ec);
    else engine::log::Info("{}: {} and {}", shown, sceneFile.string(), document.string());
    return built;
}

// --- hand-made scenes ----------------------------------------------------------------

namespace {

// Ids are unique and every id a unit's lists name is placed in the level.
bool WiringHolds(const std::string& scene, const std::vector<MonoUnit*>& units) {
    // Two passes: all ids are collected first, because a unit may name one that comes later in the
    // list. emplace keeps the first owner of an id, which lets the message name both units that
    // share it.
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

}  // namespace

bool BuildFromHandMadeScene(const Level& level, const BuildPaths& paths) {
    engine::Engine engine(HeadlessOn(level.SceneName, paths));
    if (!engine.Start()) return false;
    engine::GameObject* root = nullptr;
    for (engine::GameObject* go : engine.world().Objects()) {
        // Only an object without a parent counts; one named "Units" deeper in the scene is passed
        // over.
        if (!go->transform().parent() && go->name() == "Units") root = go;
    }
    const std::string shown = "Scenes/" + level.SceneName + ".json";
    if (!root) {
        Error("{}: no root object \"Units\" holding the level's units", shown);
        return false;
    }
    // The scene keeps this root inactive, so it is switched on before the live units are listed,
    // checked and saved.
    root->SetActive(true);
    if (!WiringHolds(shown, UnitEditor::LiveUnits())) return false;
    Problems problems(shown);
    CheckSectionWays(level.StartPlayerPosition, problems);
    if (!problems.none()) return false;
    // levelUnits already holds the folder: "Levels/Nest" becomes Resources/Levels/Nest.txt under
    // the output.
    const fs::path file = paths.out / "Resources" / (level.levelUnits + ".txt");
    if (!SaveManager::SaveFromEditor(file, 100, 0, 0, 0, 0, 0)) return false;
    engine::log::Info("{}: {} units", file.string(), UnitEditor::LiveUnits().size());
    return true;
}

}  // namespace levelbuild
