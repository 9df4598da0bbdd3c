/*
 * Turns a level file's text into a LevelSource: the file is read whole, parsed as JSON and handed
 * to the field codecs, which report problems to a load context. Two codecs are added here for
 * members with a form of their own, maps of named entries and a room's trim. They stand before the
 * code that reads a LevelSource because a template must be specialised before its first use.
 */
#include "tools/levelbuild/level_source.h"

#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/scene/field_codec.h"

#include <fstream>

namespace engine {

// Named entries (materials, a start's weapons): a JSON object by name.
template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static void Read(std::map<std::string, T>& m, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Fail("expected an object of named entries");
            return;
        }
        // The entries read replace any the map held before.
        m.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Puts the entry's name into the place an error reports.
            auto scope = ctx.Enter(it.key());
            FieldCodec<T>::Read(m[it.key()], it.value(), ctx);
        }
    }
};

// A room's trim: true or false, or the name of its material.
template <>
struct FieldCodec<levelbuild::SourceTrim> {
    static void Read(levelbuild::SourceTrim& t, const Json& j, LoadContext& ctx) {
        // A plain true leaves the material empty, which means a shade of the walls'.
        if (j.is_boolean()) t = {j.get<bool>(), {}};
        else if (j.is_string() && !j.get<std::string>().empty()) t = {true, j.get<std::string>()};
        else ctx.Fail("expected true, false or a material's name");
    }
};

}  // namespace engine

namespace levelbuild {

namespace {

std::optional<LevelSource> FromJson(const engine::Json& j, const std::string& fileName) {
    LevelSource source;
    engine::LoadContext ctx(fileName, nullptr);
    engine::FieldCodec<LevelSource>::Read(source, j, ctx);
    // Reading goes on past a wrong member, so one run can report several; a single error still
    // rejects the whole source.
    if (ctx.errors() > 0) return std::nullopt;
    return source;
}

}  // namespace

std::optional<LevelSource> ReadLevelSource(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::log::Error("{}: cannot be read", shownName);
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::optional<engine::Json> j = engine::ParseJson(text, shownName);
    if (!j) return std::nullopt;
    return FromJson(*j, shownName);
}

}  // namespace levelbuild
