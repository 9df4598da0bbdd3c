// The shipped language files, read through the game's own parser: every file
// loads cleanly, all seven answer the same keys, and every key the code looks
// up is there.

#include "platform/log/log.h"
#include "presentation/config.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kLanguagesDir = fs::path(SHOOTER_ASSETS_DIR) / "Resources" / "Languages";

const std::vector<std::string> kLanguageNames = {"English", "Russian", "Espan", "German", "Japan", "China", "Port"};

// Keys the game code asks for by name; template keys only need to agree
// across the files, which the key set comparison checks.
const std::vector<std::string> kCodeKeys = {
    "#Yes", "#No", "#DoYouWantToLoad", "#DoYouWantToSave",
    "#RedKey", "#BlueKey", "#YellowKey", "#RedKeyRequire", "#BlueKeyRequire", "#YellowKeyRequire",
    "#SecretFound", "#Invulnerability",
    "#1Health", "#20Health", "#100Health", "#200Health", "#5Armor", "#20Armor", "#50Armor",
    "#10PistolAmmo", "#5ShotgunAmmo", "#4ShotgunAmmo", "#10MachinegunAmmo", "#5MachinegunAmmo",
    "#3RifleAmmo", "#2RifleAmmo", "#8PlasmaAmmo", "#5PlasmaAmmo", "#1TeleportAmmo",
    "#Shotgun", "#Machinegun", "#Rifle", "#Plasmagun", "#Telegun",
    "#On", "#Off", "#HighQuality", "#MediumQuality", "#LowQuality", "#ShadowsLow", "#ShadowsMedium", "#ShadowsHigh",
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool IsUtf8(std::string_view text) {
    size_t pending = 0;  // continuation bytes still owed by the last lead byte
    for (unsigned char c : text) {
        if (pending > 0) {
            if ((c & 0xC0) != 0x80) return false;
            --pending;
        } else if (c >= 0xC2 && c <= 0xDF) {
            pending = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            pending = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            pending = 3;
        } else if (c >= 0x80) {
            return false;
        }
    }
    return pending == 0;
}

std::set<std::string> Keys(const Config& table) {
    std::set<std::string> keys;
    for (const auto& [key, value] : table.lines()) keys.insert(key);
    return keys;
}

std::string Join(const std::set<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
}

// One language file as the game reads it, with the parser's complaints.
struct LanguageText {
    std::string name;
    std::string text;
    Config table;
    std::vector<std::string> parserErrors;
};

const std::vector<LanguageText>& AllLanguages() {
    static const std::vector<LanguageText> all = [] {
        std::vector<LanguageText> out;
        for (const std::string& name : kLanguageNames) {
            LanguageText lang{name, ReadFile(kLanguagesDir / "Text" / (name + ".txt")), Config("Languages/Text/" + name), {}};
            engine::log::Capture cap;
            lang.table.LoadText(lang.text);
            for (const std::string& e : cap.Errors()) {
                if (e.find("[Config]") != std::string::npos) lang.parserErrors.push_back(e);
            }
            out.push_back(std::move(lang));
        }
        return out;
    }();
    return all;
}

TEST(LanguageFiles, EveryEntryLineIsStoredAndNothingElse) {
    for (const LanguageText& lang : AllLanguages()) {
        SCOPED_TRACE(lang.name);
        ASSERT_FALSE(lang.text.empty()) << "missing or empty text file";
        EXPECT_TRUE(lang.parserErrors.empty()) << lang.parserErrors.front();
        // A line starting with '#' that stores nothing (a tab, a stray quote)
        // would vanish silently; a comment that parses as a pair would add one.
        size_t entryLines = 0;
        for (const std::string& line : Lines(lang.text)) entryLines += line.starts_with('#');
        EXPECT_EQ(lang.table.lines().size(), entryLines);
        for (const auto& [key, value] : lang.table.lines()) {
            // A tab or a non-breaking space in a key would make it unreachable by name.
            bool plain = key.size() > 1 && key[0] == '#' &&
                         std::all_of(key.begin() + 1, key.end(), [](unsigned char c) { return std::islower(c) || std::isdigit(c); });
            EXPECT_TRUE(plain) << "key '" << key << "'";
            EXPECT_FALSE(value.empty()) << key;
        }
    }
}

TEST(LanguageFiles, AreUtf8WithoutByteOrderMark) {
    for (const LanguageText& lang : AllLanguages()) {
        SCOPED_TRACE(lang.name);
        EXPECT_FALSE(lang.text.starts_with("\xEF\xBB\xBF"));
        EXPECT_TRUE(IsUtf8(lang.text));
    }
}

TEST(LanguageFiles, AllShareTheEnglishKeySet) {
    const std::set<std::string> english = Keys(AllLanguages().front().table);
    ASSERT_FALSE(english.empty());
    for (const LanguageText& lang : AllLanguages()) {
        std::set<std::string> keys = Keys(lang.table), missing, extra;
        std::set_difference(english.begin(), english.end(), keys.begin(), keys.end(), std::inserter(missing, missing.end()));
        std::set_difference(keys.begin(), keys.end(), english.begin(), english.end(), std::inserter(extra, extra.end()));
        EXPECT_TRUE(missing.empty()) << lang.name << " lacks " << Join(missing);
        EXPECT_TRUE(extra.empty()) << lang.name << " has keys English lacks: " << Join(extra);
    }
}

TEST(LanguageFiles, AnswerEveryKeyTheCodeLooksUp) {
    for (const LanguageText& lang : AllLanguages()) {
        for (const std::string& key : kCodeKeys) EXPECT_TRUE(lang.table.GetString(key)) << lang.name << ": " << key;
    }
}

TEST(LanguageAssets, AreTheSevenLanguagesEachNamingItsTextFile) {
    std::set<std::string> names;
    // The manager takes every JSON file below the folder as a language.
    for (const auto& entry : fs::recursive_directory_iterator(kLanguagesDir)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        auto asset = nlohmann::ordered_json::parse(ReadFile(entry.path()), nullptr, false);
        ASSERT_TRUE(asset.is_object());
        const std::string name = asset.value("Name", "");
        const std::string path = asset.value("Path", "");
        EXPECT_EQ(name, entry.path().stem().string());
        EXPECT_FALSE(asset.value("Image", "").empty());
        EXPECT_TRUE(fs::is_regular_file(kLanguagesDir.parent_path() / (path + ".txt"))) << "no text at " << path;
        EXPECT_TRUE(names.insert(name).second) << "two assets named " << name;
    }
    EXPECT_EQ(names, std::set<std::string>(kLanguageNames.begin(), kLanguageNames.end()));
}

}  // namespace
