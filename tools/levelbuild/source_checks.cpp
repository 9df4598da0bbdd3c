/*
 * Checks a parsed level source for mistakes before a scene is written from it, since WriteScene
 * assumes a source that passed. CheckSource drives everything and hands each finding to Problems
 * with a path to the spot. Order matters: brushes and lights are walked first to gather the
 * section names, then all unit ids, and only then are volumes and units checked against those two
 * sets. Links between units and the player's weapons come last.
 */
#include "tools/levelbuild/source_checks.h"

#include "tools/levelbuild/brush_shapes.h"
#include "tools/levelbuild/scene_writer.h"

#include <fmt/format.h>

#include <set>

namespace levelbuild {
namespace {

// Walks the brush tree depth first, passing the effective material and section down, so a brush
// without its own takes the nearest group's. The path grows with the depth, as in
// "brushes[2]/brushes[0]". `sections` is filled as a side effect, and the volume checks depend on
// it.
void CheckBrushes(const LevelSource& source, const std::vector<SourceBrush>& list, const std::string& place,
                  const std::string& material, const std::string& section, std::set<std::string>& sections,
                  Problems& problems) {
    for (size_t i = 0; i < list.size(); ++i) {
        const SourceBrush& b = list[i];
        const std::string here = fmt::format("{}[{}]", place, i);
        const std::string& m = b.material.empty() ? material : b.material;
        const std::string& s = b.section.empty() ? section : b.section;
        if (!s.empty()) sections.insert(s);
        // A group makes no pieces of its own here: only its material and section matter, and its
        // children are checked instead.
        if (!b.brushes.empty()) {
            CheckBrushes(source, b.brushes, here + "/brushes", m, s, sections, problems);
            continue;
        }
        std::string error;
        // A set, so a brush whose pieces share one bad material is reported once for that name and
        // not once per piece.
        std::set<std::string> missing;
        const std::vector<Piece> pieces = BrushPieces(b, m, error);
        if (pieces.empty()) problems.At(here, error);
        for (const Piece& p : pieces) {
            if (p.material.empty()) missing.insert("");
            else if (!source.materials.count(p.material)) missing.insert(p.material);
        }
        for (const std::string& name : missing) {
            problems.At(here, name.empty() ? "no material (give the brush or its group one)" : "no material named '" + name + "'");
        }
    }
}

// `sections` must already hold the names from all brushes and lights, or good references would be
// reported. "main" is accepted even when nothing names it.
void CheckVolume(const LevelSource& source, const SourceUnit& u, const std::string& place,
                 const std::set<std::string>& sections, const UnitCatalogue& catalogue, Problems& problems) {
    if (!u.section.empty() && u.section != "main" && !sections.count(u.section)) {
        problems.At(place, "no brush or light is in the section '" + u.section + "'");
    }
    const bool sized = u.size.x > 0 && u.size.y > 0 && u.size.z > 0;
    if (!sized) problems.At(place, "a volume's size is positive in x, y and z");
    if (u.kind == "Culling") {
        const std::string& group = u.show.empty() ? u.hide : u.show;
        // The two are equal when both are empty or both are filled, so this catches naming neither
        // as well as naming both. Past it exactly one is set, and `group` is that one.
        if (u.show.empty() == u.hide.empty()) problems.At(place, "a culling volume names one section to \"show\" or to \"hide\"");
        else if (group != "main" && !sections.count(group)) problems.At(place, "no brush or light is in the section '" + group + "'");
    } else if (u.kind == "Spawner") {
        if (u.monsters.empty()) problems.At(place, "a spawner lists the \"monsters\" it spawns");
        for (const std::string& m : u.monsters) {
            if (!catalogue.Has(m)) problems.At(place, "no unit template named '" + m + "' to spawn");
        }
    } else if (u.kind == "Station") {
        static const std::set<std::string> ammo = {"Shotgun", "Riffle", "Machinegun", "Plasmagun"};
        if (!ammo.count(u.ammo)) problems.At(place, "a station's \"ammo\" is Shotgun, Riffle, Machinegun or Plasmagun");
    } else if ((u.kind == "Hurt" || u.kind == "Death" || u.kind == "Exit" || u.kind == "End") && !u.material.empty() &&
               !source.materials.count(u.material)) {
        problems.At(place, "no material named '" + u.material + "'");
    }
    if (!u.onCreate.empty() || !u.onDestroy.empty()) problems.At(place, "a " + u.kind + " volume is not a unit: it wakes nothing");
}

void CheckUnitSettings(const SourceUnit& u, const std::string& place, Problems& problems) {
    if (!u.section.empty()) problems.At(place, "a unit is in no section: the game places it from the document");
}

}  // namespace

// The index comes from pointer arithmetic, so `u` must be a reference into source.units itself,
// never a copy.
std::string UnitPlace(const LevelSource& source, const SourceUnit& u) {
    const size_t i = static_cast<size_t>(&u - source.units.data());
    return fmt::format("units[{}] '{}'", i, u.id);
}

void CheckSource(const LevelSource& source, const UnitCatalogue& catalogue, Problems& problems) {
    std::set<std::string> sections;
    CheckBrushes(source, source.brushes, "brushes", "", "", sections, problems);
    for (const SourceLight& l : source.lights) {
        if (!l.section.empty()) sections.insert(l.section);
    }

    // Ids are gathered in a pass of their own so that a unit may name one listed after it. Empty
    // ids stay out of the set.
    std::set<std::string> ids;
    for (const SourceUnit& u : source.units) {
        const std::string place = UnitPlace(source, u);
        if (u.id.empty()) problems.At(place, "no id");
        else if (!ids.insert(u.id).second) problems.At(place, "another unit has the id '" + u.id + "'");
    }
    for (const SourceUnit& u : source.units) {
        const std::string place = UnitPlace(source, u);
        if (IsVolumeKind(u.kind)) {
            CheckVolume(source, u, place, sections, catalogue, problems);
            continue;
        }
        if (!catalogue.Has(u.kind)) {
            problems.At(place, "unknown unit kind '" + u.kind + "'");
            continue;
        }
        CheckUnitSettings(u, place, problems);
        // The lists are walked by address so that the message can tell which of the two holds the
        // bad name.
        for (const auto* list : {&u.onCreate, &u.onDestroy}) {
            for (const std::string& target : *list) {
                if (!ids.count(target)) {
                    problems.At(place, fmt::format("{} names '{}', which no unit of the level has",
                                                   list == &u.onCreate ? "onCreate" : "onDestroy", target));
                } else if (target == u.id) {
                    problems.At(place, "wakes itself");
                }
            }
        }
    }
    // Volume ids are in `ids` too, so a link to a volume passes the lookup above and is caught
    // here by its kind.
    for (const SourceUnit& u : source.units) {
        for (const auto* list : {&u.onCreate, &u.onDestroy}) {
            for (const std::string& target : *list) {
                for (const SourceUnit& v : source.units) {
                    if (v.id == target && IsVolumeKind(v.kind)) {
                        problems.At(UnitPlace(source, u), "'" + target + "' is a " + v.kind + " volume, not a unit");
                    }
                }
            }
        }
    }
    static const std::set<std::string> weapons = {"Shotgun", "Machinegun", "Riffle", "Plasmagun", "Poltergun"};
    for (const auto& [weapon, ammo] : source.player.weapons) {
        if (!weapons.count(weapon)) problems.At("player/weapons", "no weapon '" + weapon + "' (Shotgun, Machinegun, Riffle, Plasmagun, Poltergun)");
        else if (ammo <= 0) problems.At("player/weapons/" + weapon, "a weapon starts with some ammunition");
    }
}

}  // namespace levelbuild
