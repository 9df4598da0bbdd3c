/*
 * Parses a text resource into a table of lower-case keys and their values. Init empties the table,
 * loads the resource and passes its text to LoadText, which feeds ProceedLine line by line;
 * GetString lowers its argument the same way before the lookup. LoadText on its own does not empty
 * the table, so it adds to what is there.
 */
#include "presentation/config.h"

#include "core/string_utils.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"

namespace {

std::string Trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    size_t b = s.find_first_not_of(ws);
    // Blank input has no character to keep, and npos must not reach the length calculation below.
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    // Both positions are inclusive, hence the + 1: for " ab " b is 1, e is 2 and the length is 2.
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

bool Config::Init() {
    // Emptied before the load, so a failed load leaves no entries of the previous text behind.
    configLines.clear();
    ConfigPlace = ConfigPlaceType::Internal;
    engine::log::Info("[Config] > Load internal {} config", autoexecExternal);
    auto text = engine::Resources::LoadText(autoexecInternal);
    if (!text) {
        engine::log::Error("[Config] > no text resource at '{}'", autoexecInternal);
        return false;
    }
    engine::log::Info("[Config] > {} ({} bytes)", autoexecInternal, text->size());
    LoadText(*text);
    return true;
}

void Config::LoadText(std::string_view text) {
    for (const std::string& line : StringUtils::SplitByLines(text)) ProceedLine(line);
}

void Config::ProceedLine(std::string_view line) {
    if (line.empty()) return;
    auto args = StringUtils::SplitArguments(line);
    if (args.size() < 2) return;
    std::string key = StringUtils::ToLower(args[0]);
    std::string value;
    // A quoted value is cut from the raw line, which keeps its capitals and inner spaces: `Title
    // "New Game"` stores "New Game" under "title". A line with an unclosed quote is dropped.
    if (line.find('"') != std::string_view::npos) {
        size_t first = line.find('"');
        size_t second = line.find('"', first + 1);
        if (second == std::string_view::npos) return;
        value = Trim(line.substr(first + 1, second - first - 1));
    } else {
        value = StringUtils::ToLower(args[1]);
    }
    // An empty quoted value is dropped too, so GetString reports such a key as absent.
    if (key.empty() || value.empty()) return;
    // emplace does not overwrite, so this error means a repeated key.
    if (!configLines.emplace(key, value).second) {
        engine::log::Error("[Config] > Cant read name or value > {}", std::string(line));
    }
}

std::optional<std::string> Config::GetString(std::string_view field) const {
    auto it = configLines.find(StringUtils::ToLower(field));
    if (it == configLines.end()) return std::nullopt;
    return it->second;
}
