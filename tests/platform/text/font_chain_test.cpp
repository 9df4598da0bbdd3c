/*
 * Checks that a FontChain loads its fonts in order and resolves a code point to the first font
 * that has it, and that Font turns down unusable data. The chain tests load either the default
 * fonts or an override list, then look at the order, the resolved glyphs and the logged errors.
 * They need the two system fonts that test_fonts.h looks up.
 */
#include "platform/text/font_chain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/log/log.h"
#include "test_fonts.h"

namespace engine {
namespace {

using testing_fonts::DejaVuSans;
using testing_fonts::WenQuanYi;

// A font's name holds a path here; dropping the folder keeps the checks independent of where the
// system installs it.
std::string FileName(const Font& font) { return std::filesystem::path(font.Name()).filename().string(); }

TEST(FontChain, FindsTheDefaultFontsInTheSystemFolders) {
    log::Capture capture;
    FontChain chain;
    chain.Load();
    // ASSERT, not EXPECT: the At calls below need both fonts to be there.
    ASSERT_EQ(chain.Size(), 2u);
    EXPECT_EQ(FileName(chain.At(0)), "DejaVuSans.ttf");
    EXPECT_EQ(FileName(chain.At(1)), "wqy-microhei.ttc");
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(FontChain, EachCodePointComesFromTheFirstFontThatHasIt) {
    FontChain chain;
    chain.Load();
    struct Case {
        char32_t codePoint;
        uint16_t font;
    };
    // Index 0 is DejaVu Sans and 1 is WenQuanYi, so Latin and Cyrillic stay with the first font
    // while Han and kana fall through to the second.
    for (const Case c : {Case{U'A', 0}, Case{U'Ж', 0}, Case{U'漢', 1}, Case{U'か', 1}, Case{U'カ', 1},
                         Case{U'\uFFFD', 0}}) {
        const FontGlyph glyph = chain.Resolve(c.codePoint).glyph;
        EXPECT_EQ(glyph.font, c.font) << static_cast<uint32_t>(c.codePoint);
        // Glyph 0 is a TrueType font's own "not defined" slot, so a code point that was really
        // found has another index.
        EXPECT_NE(glyph.glyph, 0) << static_cast<uint32_t>(c.codePoint);
    }
    EXPECT_TRUE(chain.Resolve(U'\U00013000').glyph.Missing());  // Egyptian hieroglyph: in neither font
}

TEST(FontChain, OverrideTakesFontFilesInTheGivenOrder) {
    FontChain chain;
    chain.Load({WenQuanYi(), DejaVuSans()});
    ASSERT_EQ(chain.Size(), 2u);
    EXPECT_EQ(FileName(chain.At(0)), "wqy-microhei.ttc");
    EXPECT_EQ(chain.Resolve(U'A').glyph.font, 0);  // the CJK font has Latin too, and now comes first
}

TEST(FontChain, OverrideFolderIsSearchedForTheDefaultFontsAndAMissingOneLogs) {
    log::Capture capture;
    FontChain chain;
    // Relies on the two fonts being installed in different folders: only DejaVu Sans may be found
    // in this one.
    chain.Load({std::filesystem::path(DejaVuSans()).parent_path().string()});
    ASSERT_EQ(chain.Size(), 1u);
    EXPECT_EQ(FileName(chain.At(0)), "DejaVuSans.ttf");
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.Contains("wqy-microhei.ttc"));
    EXPECT_TRUE(chain.Resolve(U'漢').glyph.Missing());
}

TEST(FontChain, UnreadableOverrideLeavesAnEmptyChainAndAnError) {
    log::Capture capture;
    FontChain chain;
    chain.Load({"/nonexistent/font.ttf"});
    EXPECT_EQ(chain.Size(), 0u);
    EXPECT_EQ(chain.Primary(), nullptr);
    EXPECT_TRUE(chain.Resolve(U'A').glyph.Missing());
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.Contains("/nonexistent/font.ttf"));
}

// Gives an empty vector if the file can't be opened; callers have to check the size.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Font, RejectsDataThatIsNotAUsableFont) {
    const std::vector<unsigned char> dejaVu = ReadFile(DejaVuSans());
    const std::vector<unsigned char> collection = ReadFile(WenQuanYi());
    // Also guards the slices below, which step up to 4096 bytes past begin().
    ASSERT_GT(dejaVu.size(), 4096u);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        int face;
    };
    const std::string text = "this is not a font, just some words in a file";
    // The name doubles as the font's name, so the log can be searched for it. The last two cases
    // hold valid data and fail only by their face index: a single font has just face 0.
    const Case cases[] = {
        {"empty", {}, 0},
        {"text", {text.begin(), text.end()}, 0},
        {"header only", {dejaVu.begin(), dejaVu.begin() + 12}, 0},
        {"truncated", {dejaVu.begin(), dejaVu.begin() + 4096}, 0},
        {"second face of a single font", dejaVu, 1},
        {"face past the collection", collection, 7},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that an earlier message can't satisfy a later check.
        log::Capture capture;
        EXPECT_EQ(Font::FromBytes(c.bytes, c.face, c.name), nullptr) << c.name;
        EXPECT_TRUE(capture.Contains(c.name)) << c.name;
    }
    // The same bytes load at face 0, which shows that the index 7 was the reason for the refusal
    // above.
    EXPECT_NE(Font::FromBytes(collection, 0, "collection"), nullptr);
}

TEST(Font, LoadsWholeFilesAndRefusesWhatIsNoFile) {
    const std::unique_ptr<Font> font = Font::Load(WenQuanYi(), 1);
    ASSERT_NE(font, nullptr);
    EXPECT_GE(font->FindGlyph(U'漢'), 1);
    const std::string folder = std::filesystem::path(DejaVuSans()).parent_path().string();
    log::Capture capture;
    // A folder exists as a path but has no font bytes; the result is null and the log names the
    // path.
    EXPECT_EQ(Font::Load(folder, 0), nullptr);
    EXPECT_TRUE(capture.Contains(folder));
}

}  // namespace
}  // namespace engine
