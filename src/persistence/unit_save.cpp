/*
 * Turns save text into a UnitSave and back. Reading goes through gates in order: the text must
 * parse, MissingMember must find the required members, and the version must not be too new; only
 * then are the fields filled in.
 */
#include "persistence/unit_save.h"

#include "platform/log/log.h"

using engine::Json;
using engine::log::Error;

const Unit* UnitSave::GetUnitById(int id) const {
    for (const Unit& u : allUnitsToSave) {
        if (u.Id == id) return &u;
    }
    return nullptr;
}

namespace {

// What every document this game writes has; anything else is someone else's JSON.
const char* MissingMember(const Json& j) {
    if (!j.is_object()) return "an object";
    if (auto it = j.find("level"); it == j.end() || !it->is_number_integer()) return "\"level\"";
    if (auto it = j.find("playerData"); it == j.end() || !it->is_object()) return "\"playerData\"";
    if (auto it = j.find("allUnitsToSave"); it == j.end() || !it->is_array()) return "\"allUnitsToSave\"";
    // The version may be absent, but one that is present must be whole, because ReadUnitSave reads
    // it as an integer.
    if (auto it = j.find("version"); it != j.end() && !it->is_number_integer()) return "a whole-number \"version\"";
    return nullptr;
}

}  // namespace

std::optional<UnitSave> ReadUnitSave(std::string_view text, std::string_view source) {
    std::optional<Json> j = engine::ParseJson(text, source);
    if (!j) return std::nullopt;
    if (const char* missing = MissingMember(*j)) {
        Error("{}: not a save document (it lacks {})", source, missing);
        return std::nullopt;
    }
    // Compared as long long: 4294967297 cut to 32 bits would become 1 and pass.
    if (auto it = j->find("version"); it != j->end() && it->get<long long>() > UnitSave::kCurrentVersion) {
        Error("{}: a save document of version {}, newer than this build reads ({})", source, it->get<long long>(),
              UnitSave::kCurrentVersion);
        return std::nullopt;
    }
    UnitSave save;
    // Set before ReadJson, so that a version in the document replaces it.
    save.version = 1;  // absent: the first format
    engine::ReadJson(*j, save);
    return save;
}

std::string WriteUnitSave(const UnitSave& save) { return engine::DumpJson(engine::ToJson(save)); }
