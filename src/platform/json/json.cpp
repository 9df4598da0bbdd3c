#include "platform/json/json.h"

#include "platform/base/read_file.h"
#include "platform/log/log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace engine {
namespace {

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// Line and column (both from 1) of the byte at `offset`.
TextPosition PositionOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t lastBreak = before.rfind('\n');
    TextPosition at;
    at.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    at.column = lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
    return at;
}

// Offset of the first bracket that opens a level deeper than kMaxJsonDepth.
// Brackets inside strings do not count; anything else malformed is left to
// the parser.
std::optional<std::size_t> FindExcessiveNesting(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// nlohmann's messages start with an id and, for parse errors, the position;
// keep only the explanation after them.
std::string_view Explanation(const Json::exception& e) {
    std::string_view what = e.what();
    const std::size_t id = what.find("] ");
    if (id != std::string_view::npos) what.remove_prefix(id + 2);
    const std::size_t column = what.find("column ");
    if (column != std::string_view::npos) {
        const std::size_t colon = what.find(": ", column);
        if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    return what;
}

// The library's own tree builder, except that an error (a syntax error or a
// number too large for a double) is remembered with its offset instead of
// thrown, so every error can name its place.
class TreeBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    static constexpr int kNumberOverflow = 406;  // the library's error id

    explicit TreeBuilder(Json& root) : json_sax_dom_parser(root, false) {}

    bool parse_error(std::size_t offset, const std::string& token, const Json::exception& e) {
        // A number too large is only known once it is read whole: point at its start.
        errorOffset = e.id == kNumberOverflow && token.size() < offset ? offset - token.size() + 1 : offset;
        error = Explanation(e);
        return false;
    }

    std::size_t errorOffset = 0;
    std::string error;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view sourceName) {
    if (const auto deep = FindExcessiveNesting(text)) {
        const TextPosition at = PositionOf(text, *deep);
        log::Error("invalid JSON in '{}' at line {}, column {}: nested deeper than {} levels", sourceName,
                   at.line, at.column, kMaxJsonDepth);
        return std::nullopt;
    }
    Json root;
    TreeBuilder builder(root);
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return root;
    // The offset counts the offending character itself.
    const TextPosition at = PositionOf(text, builder.errorOffset > 0 ? builder.errorOffset - 1 : 0);
    log::Error("invalid JSON in '{}' at line {}, column {}: {}", sourceName, at.line, at.column, builder.error);
    return std::nullopt;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        log::Error("cannot read JSON file '{}': it is a folder", path.string());
        return std::nullopt;
    }
    const std::optional<std::string> text = ReadFile(path);
    if (!text) {
        log::Error("cannot read JSON file '{}': {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    return ParseJson(*text, path.string());
}

std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
