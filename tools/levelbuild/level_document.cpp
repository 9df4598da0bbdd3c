/*
 * Converts a checked level source into the unit document a new game starts from, and writes text
 * files so that a reader does not meet a half-written one. The source names its units by string
 * and the document by number, so all numbers are handed out before any unit's wiring is
 * translated.
 */
#include "tools/levelbuild/level_document.h"

#include "persistence/save_manager.h"
#include "platform/log/log.h"
#include "tools/levelbuild/scene_writer.h"

#include <fstream>
#include <map>

namespace levelbuild {
namespace {

// A weapon the source does not list counts as 0.
int Ammo(const SourcePlayer& p, const char* weapon) {
    auto it = p.weapons.find(weapon);
    return it == p.weapons.end() ? 0 : it->second;
}

}  // namespace

UnitSave LevelDocument(const LevelSource& source, UnitCatalogue& catalogue) {
    const SourcePlayer& p = source.player;
    UnitSave doc = SaveManager::AuthoredDocument(0, Ammo(p, "Shotgun"), Ammo(p, "Machinegun"), Ammo(p, "Riffle"),
                                                 Ammo(p, "Plasmagun"), Ammo(p, "Poltergun"));
    // Only the source's units belong in the document, so the list starts empty.
    doc.allUnitsToSave.clear();
    doc.PlayerPosition = p.at;
    doc.PlayerRotation = engine::Quat::Euler(0, p.facing, 0);
    doc.playerData.position = p.at;
    doc.playerData.rotation = doc.PlayerRotation;

    std::map<std::string, int> numbers;
    for (const SourceUnit& u : source.units) {
        // Numbers start at 1 and follow the source's order without gaps for volume kinds: unit,
        // volume, unit gives 1 and 2.
        if (!IsVolumeKind(u.kind)) numbers.emplace(u.id, static_cast<int>(numbers.size()) + 1);
    }
    auto wires = [&](const std::vector<std::string>& ids) {
        std::vector<int> out;
        // at() throws for an id without a number, so wiring must name only units that are written
        // here.
        for (const std::string& id : ids) out.push_back(numbers.at(id));
        return out;
    };
    for (const SourceUnit& u : source.units) {
        if (IsVolumeKind(u.kind)) continue;
        const UnitKind& kind = *catalogue.Describe(u.kind);
        Unit r = kind.defaults;
        r.Id = numbers.at(u.id);
        // A volume is given by the middle of its base and stored by its centre: at height 0 and 3
        // tall, it is stored at 1.5.
        r.position = kind.volume ? u.at + Vec3{0, u.size.y * 0.5f, 0} : u.at;
        r.rotation = engine::Quat::Euler(0, u.facing, 0);
        r.scale = kind.volume ? u.size : Vec3{1, 1, 1};
        // A negative health or an empty state means not given, and the kind's default stays; a
        // health of 0 is kept as 0.
        if (u.health >= 0) r.health = u.health;
        if (!u.state.empty()) r.State = u.state;
        r.OnCreate = wires(u.onCreate);
        r.OnDestroy = wires(u.onDestroy);
        doc.allUnitsToSave.push_back(r);
    }
    return doc;
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits beside the target, so the rename stays within one folder.
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing here brings out errors that buffering would hide, while the old file is still
        // untouched.
        if (!out.flush()) {
            engine::log::Error("cannot write {}", temp.string());
            return false;
        }
    }
    // The stream was closed at the end of the block, so the complete text is in place before the
    // name changes.
    std::filesystem::rename(temp, file, ec);
    if (ec) engine::log::Error("cannot write {}: {}", file.string(), ec.message());
    return !ec;
}

}  // namespace levelbuild
