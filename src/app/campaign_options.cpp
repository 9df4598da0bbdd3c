/*
 * Looks up campaign levels and reads save slot numbers for the command line. The three level
 * functions each read the campaign anew through Campaign and work on the list it returns, where a
 * level's position is its index. If the campaign can't be read, they return exit code 1 or
 * nothing. ParseSlot works on its text alone.
 */
#include "app/campaign_options.h"

#include "core/levels/level_manager.h"
#include "platform/log/log.h"
#include "platform/scene/field_codec.h"

#include <charconv>
#include <cstdio>

namespace {

std::optional<std::vector<Level>> Campaign(const std::filesystem::path& assets) {
    // Set first, because ReadCampaign is given no folder of its own.
    engine::Resources::SetRoot(assets);
    return LevelManager::ReadCampaign();
}

// The whole text must be the number: "3a", " 3" and an empty text give nothing. "-1" is accepted,
// so callers check the range themselves.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int ListLevels(const std::filesystem::path& assets) {
    std::optional<std::vector<Level>> levels = Campaign(assets);
    if (!levels) return 1;
    for (size_t i = 0; i < levels->size(); ++i) {
        const Level& l = (*levels)[i];
        std::printf("%zu %s %s\n", i, l.name.c_str(), l.HasScene() ? l.SceneName.c_str() : "-");
    }
    return 0;
}

std::optional<int> ResolveLevel(const std::filesystem::path& assets, const std::string& text) {
    std::optional<std::vector<Level>> levels = Campaign(assets);
    if (!levels) return std::nullopt;
    const int count = static_cast<int>(levels->size());
    // The index is tried before the names. In a campaign of five levels "2" is the index 2 even if
    // some level is named "2", while "7" goes on to the name search.
    if (std::optional<int> index = WholeNumber(text); index && *index >= 0 && *index < count) return index;
    for (int i = 0; i < count; ++i) {
        if (engine::EqualsIgnoringCase((*levels)[i].name, text)) return i;
    }
    std::string known;
    for (int i = 0; i < count; ++i) known += fmt::format("{}{} {}", i ? ", " : "", i, (*levels)[i].name);
    engine::log::Error("--level {}: no such level in the campaign ({})", text, known.empty() ? "empty" : known);
    return std::nullopt;
}

std::optional<int> LevelOfScene(const std::filesystem::path& assets, const std::string& scene) {
    std::optional<std::vector<Level>> levels = Campaign(assets);
    if (!levels) return std::nullopt;
    for (int i = 0; i < static_cast<int>(levels->size()); ++i) {
        // A level without a scene of its own is passed over. If two levels share a scene, the
        // first one is returned.
        if ((*levels)[i].HasScene() && engine::EqualsIgnoringCase((*levels)[i].SceneName, scene)) return i;
    }
    return std::nullopt;
}

std::optional<SlotChoice> ParseSlot(const std::string& text) {
    // A choice with no slot inside means the last save; a refused text returns no choice at all,
    // so callers must tell the two apart.
    if (text == "last") return SlotChoice{};
    std::optional<int> n = WholeNumber(text);
    if (!n || *n < 1 || *n > 10) return std::nullopt;
    return SlotChoice{*n - 1};
}
