// The game's own sounds: the recipes, the WAVs the build renders from them
// and the catalogue of Sound assets that names them.

#include "platform/audio/audio_clip.h"
#include "platform/json/json.h"
#include "sfx/recipe.h"
#include "sfx/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sfx {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SHOOTER_ASSETS_DIR;
const fs::path kClips = fs::path(SHOOTER_GENERATED_DIR) / "Resources" / "Sounds" / "Clips";

// Loads the book on first use and keeps it for the whole process. Parse mistakes do not stop the
// load here: they stay counted in the book, where the first test looks at them.
const RecipeBook& Recipes() {
    static const RecipeBook book = LoadRecipes(kAssets / "Sounds" / "recipes.json");
    return book;
}

// Gives null when no recipe has the name. The pointer leads into the static book, so it stays
// valid after the call.
const Clip* FindClip(const std::string& name) {
    for (const Clip& clip : Recipes().clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

// Gives an empty vector when the file cannot be opened, so callers check existence or size
// themselves. The stream yields chars, hence the copy into std::byte.
std::vector<std::byte> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> raw{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::byte> bytes(raw.size());
    std::memcpy(bytes.data(), raw.data(), raw.size());
    return bytes;
}

// Reads a little-endian number, lowest byte first: 44 AC 00 00 in hex gives 0xAC44, which is
// 44100. It does not check the range, so b must hold at least at + 4 bytes.
uint32_t U32(const std::vector<std::byte>& b, size_t at) {
    return std::to_integer<uint32_t>(b[at]) | std::to_integer<uint32_t>(b[at + 1]) << 8 |
           std::to_integer<uint32_t>(b[at + 2]) << 16 | std::to_integer<uint32_t>(b[at + 3]) << 24;
}
uint32_t U16(const std::vector<std::byte>& b, size_t at) {
    return std::to_integer<uint32_t>(b[at]) | std::to_integer<uint32_t>(b[at + 1]) << 8;
}
// Compares exactly four bytes, so a short tag such as "fmt " needs its trailing space.
bool Tag(const std::vector<std::byte>& b, size_t at, const char* tag) { return std::memcmp(&b[at], tag, 4) == 0; }

TEST(SfxContent, TheRecipesParseCleanly) {
    EXPECT_EQ(Recipes().errors, 0);
    // An empty book would let the loops over clips below pass without checking anything.
    EXPECT_FALSE(Recipes().clips.empty());
}

TEST(SfxContent, EveryRenderedClipIsAPlausibleWav) {
    for (const Clip& clip : Recipes().clips) {
        SCOPED_TRACE(clip.name);
        const fs::path path = kClips / (clip.name + ".wav");
        ASSERT_TRUE(fs::exists(path)) << "the build renders it (target 'sounds')";
        const std::vector<std::byte> b = ReadBytes(path);
        // The header takes 44 bytes, so this asks for some sample data too. It must come before
        // the reads at fixed offsets, which would run past the end of a shorter file.
        ASSERT_GT(b.size(), 44u);
        EXPECT_TRUE(Tag(b, 0, "RIFF") && Tag(b, 8, "WAVE") && Tag(b, 12, "fmt ") && Tag(b, 36, "data"));
        // A RIFF size leaves out the first eight bytes, the tag and the size field itself.
        EXPECT_EQ(U32(b, 4), b.size() - 8);
        // A 16-byte format chunk is what puts the data tag at 36: it starts at 12, and its own tag
        // and size take 8 more bytes.
        EXPECT_EQ(U32(b, 16), 16u);
        EXPECT_EQ(U16(b, 20), 1u);  // PCM
        EXPECT_EQ(U16(b, 22), static_cast<uint32_t>(clip.channels));
        EXPECT_EQ(U32(b, 24), static_cast<uint32_t>(clip.rate));
        // Bytes per second at two bytes a sample: stereo at 44100 gives 44100 * 2 * 2 = 176400.
        EXPECT_EQ(U32(b, 28), static_cast<uint32_t>(clip.rate * clip.channels * 2));
        EXPECT_EQ(U16(b, 34), 16u);
        // The data must fill the rest of the file, with no further chunk after it.
        EXPECT_EQ(U32(b, 40), b.size() - 44);

        const auto audio = engine::AudioClip::FromMemory(b, clip.name);
        ASSERT_TRUE(audio);
        const double seconds = audio->Length();
        if (clip.music) {
            EXPECT_GE(seconds, 15.0);
            EXPECT_LE(seconds, 40.0);
        } else {
            EXPECT_GE(seconds, 0.01);
            EXPECT_LE(seconds, 7.0);
        }

        std::vector<float> samples;
        // Scaled so that the largest positive sample becomes 1.0, which is full scale, or 0 dB,
        // for the limits below.
        for (int16_t s : audio->Samples()) samples.push_back(s / 32767.0f);
        const Level level = Measure(samples, clip.channels, clip.rate);
        EXPECT_LE(level.peakDb, -0.9);   // headroom, nothing clipped
        EXPECT_GE(level.peakDb, -13.0);  // the softest sounds (footsteps) are still plainly there
        // Brought to its level: to its peak, or to its loudness if that came first.
        const bool atPeak = std::abs(level.peakDb - clip.peakDb) < 0.2;
        // Either target will do, because a clip with sharp peaks can reach its peak limit while
        // still quieter than its loudness target.
        const bool atLoudness = std::abs(level.loudnessDb - clip.loudnessDb) < 0.2;
        EXPECT_TRUE(atPeak || atLoudness) << "peak " << level.peakDb << " dB, loudness " << level.loudnessDb << " dB";

        if (clip.loop) {
            // Played round, the end runs into the start with no step larger
            // than any the clip takes inside.
            const auto s = audio->Samples();
            // Samples are interleaved, so neighbours in one channel lie ch apart. Each channel is
            // checked alone, since a jump between left and right is not a step that is heard.
            const size_t ch = static_cast<size_t>(clip.channels);
            for (size_t c = 0; c < ch; ++c) {
                int largest = 0;
                // The samples widen to int before subtracting, so even a swing from lowest to
                // highest does not overflow.
                for (size_t i = c + ch; i < s.size(); i += ch) largest = std::max(largest, std::abs(s[i] - s[i - ch]));
                // Compares the channel's first sample with its last. In a stereo clip of 6
                // samples, channel 1 compares s[1] with s[5].
                EXPECT_LE(std::abs(s[c] - s[s.size() - ch + c]), largest);
            }
        }
    }
}

TEST(SfxContent, TheBuiltFilesAreWhatTheRecipesRender) {
    // Also proves rendering does not depend on the process or on the other
    // clips rendered beside it.
    for (const Clip& clip : Recipes().clips) {
        SCOPED_TRACE(clip.name);
        // Renders again inside this process, from the recipes as they are now. Clips built from
        // older recipes therefore fail here until the sounds are built again.
        const Rendered r = RenderClip(clip);
        const auto audio = engine::AudioClip::FromSamples(clip.name, r.samples, r.channels, r.rate);
        ASSERT_TRUE(audio);
        // Compares whole files, header included, byte for byte. A plain EXPECT_TRUE keeps a
        // mismatch from printing the contents of both.
        EXPECT_TRUE(engine::EncodeWav(*audio) == ReadBytes(kClips / (clip.name + ".wav")));
    }
}

// Every sound name the game plays.
const char* const kPlayedNames[] = {
    "UiSelect", "Ui",                                                                            // menus
    "Pickup", "PickupHealth", "PickupArmor", "PickupWeapon", "PickupImmortal", "SecretFound",    // pickups
    "OpenDoor", "CloseDoor", "DigitalSwitch",                                                    // doors
    "PistolShoot", "ShotgunShoot", "MachinegunShoot", "RiffleShoot", "PlasmaShoot", "TeleportShoot",
    "TeleportBulletHit", "WeaponSwitch", "EmptyWeapon",                                          // weapons
    "Step", "Jump", "Fall", "Hurt",                                                              // player
    "MonsterHit", "MonsterDeath", "AlienShow", "HatcherShow", "PolterShow", "CandleShow", "ChickenShow",
    "Explosion",                                                                                 // monsters
    "MainMenuMusic", "Outro", "Level1Music", "Level2Music", "Level3Music", "Level4Music", "BossMusic",
    "Sound1", "Sound2",                                                                          // test keys
};

// Assets sharing a name all play at once; a name layered on purpose goes here.
const std::set<std::string> kLayeredOnPurpose = {};

// Goes through the catalogue from both sides: each asset must lead to a recipe, and each played
// name must lead to an asset. Whether the recipe has a rendered file is left to the WAV test
// above.
TEST(SfxCatalogue, EverySoundTheGamePlaysHasAnAssetWithARenderedClip) {
    const std::set<std::string> sources = {"Prefabs/Audio/Ui", "Prefabs/Audio/Sfx3D", "Prefabs/Audio/Music"};
    std::map<std::string, int> names;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Resources" / "Sounds")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        const auto asset = engine::ReadJsonFile(entry.path());
        ASSERT_TRUE(asset && asset->is_object());
        // Together with the four names read next, this count refuses an asset with an extra or
        // misspelt member.
        ASSERT_EQ(asset->size(), 4u);
        ASSERT_TRUE(asset->at("SoundName").is_string() && asset->at("Clip").is_string() &&
                    asset->at("AudioSource").is_string() && asset->at("Loop").is_boolean());
        const std::string name = asset->at("SoundName").get<std::string>();
        const std::string clipPath = asset->at("Clip").get<std::string>();
        const std::string source = asset->at("AudioSource").get<std::string>();
        // Counts by the name inside the asset, not by its file name, so two files can collide
        // here.
        ++names[name];

        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        ASSERT_EQ(clipPath.rfind("Sounds/Clips/", 0), 0u) << clipPath;
        // What follows the prefix is the recipe's name, without an extension: "Sounds/Clips/Step"
        // looks up "Step".
        const Clip* clip = FindClip(clipPath.substr(std::strlen("Sounds/Clips/")));
        ASSERT_TRUE(clip) << clipPath << " has no recipe";
        EXPECT_TRUE(sources.count(source)) << source;
        // Music loops and plays through the music source; nothing else does.
        EXPECT_EQ(clip->music.has_value(), source == "Prefabs/Audio/Music");
        EXPECT_EQ(asset->at("Loop").get<bool>(), clip->music.has_value());
    }
    // A map holds a key once at most, so this only asks whether the name is there. Duplicates are
    // left to the loop below.
    for (const char* name : kPlayedNames) EXPECT_EQ(names.count(name), 1u) << name << " has no Sound asset";
    // Covers the names found in the assets, including those the played list does not mention.
    for (const auto& [name, count] : names) {
        if (!kLayeredOnPurpose.count(name)) {
            EXPECT_EQ(count, 1) << name << " would play " << count << " times";
        }
    }
}

}  // namespace
}  // namespace sfx
