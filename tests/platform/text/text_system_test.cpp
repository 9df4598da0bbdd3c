/*
 * Checks text from UTF-8 string to positioned glyph quads: measuring, wrapping, alignment,
 * truncation, spacing, bad input and caching. Most tests share one TextSystem per suite, so its
 * glyph atlas keeps filling from test to test, and cache checks compare with values taken inside
 * the same test. Expected results are mostly built with the system itself, for example by laying
 * out the same text with explicit line breaks, so few of them depend on exact font metrics.
 * Measure and Layout must agree on the metrics wherever both are used.
 */
#include "platform/text/text_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/log/log.h"

namespace engine {
namespace {

// Box height for tests about width, high enough that the vertical limit plays no part.
constexpr float kTall = 10000;

class TextSystemTest : public testing::Test {
protected:
    // Runs once for each suite, including the derived parameterised ones, so each of those starts
    // with a new TextSystem.
    static void SetUpTestSuite() {
        log::SetConsoleEnabled(false);
        text = std::make_unique<TextSystem>();
    }
    static void TearDownTestSuite() { text.reset(); }

    // Size 20 makes the em 20 pixels, which the numbers in the tests below build on. Lines are not
    // cut at the bottom unless a test changes that.
    static TextStyle Style(HorizontalOverflow overflow = HorizontalOverflow::Wrap) {
        TextStyle style;
        style.size = 20;
        style.horizontalOverflow = overflow;
        style.verticalOverflow = VerticalOverflow::Overflow;
        return style;
    }
    // No box width is passed, so the text is not wrapped.
    static float Width(std::string_view s) { return text->Measure(s, Style()).width; }

    static void ExpectSameQuads(const TextLayout& actual, const TextLayout& expected, float tolerance) {
        // ASSERT leaves only this helper, but that is enough to keep the loop from indexing past
        // the shorter list.
        ASSERT_EQ(actual.quads.size(), expected.quads.size());
        for (size_t i = 0; i < actual.quads.size(); ++i) {
            const GlyphQuad &a = actual.quads[i], &e = expected.quads[i];
            EXPECT_NEAR(a.x0, e.x0, tolerance) << "quad " << i;
            EXPECT_NEAR(a.y0, e.y0, tolerance) << "quad " << i;
            EXPECT_NEAR(a.x1, e.x1, tolerance) << "quad " << i;
            EXPECT_NEAR(a.y1, e.y1, tolerance) << "quad " << i;
            // UVs and page are compared exactly: the same glyph at the same size must come from
            // the same cache entry.
            EXPECT_EQ(a.u0, e.u0) << "quad " << i;
            EXPECT_EQ(a.v0, e.v0) << "quad " << i;
            EXPECT_EQ(a.page, e.page) << "quad " << i;
        }
    }

    static inline std::unique_ptr<TextSystem> text;
};

TEST_F(TextSystemTest, MeasuresLatinCyrillicAndCjk) {
    for (std::string_view s : {"Mission complete", "Миссия выполнена", "任务完成", "ミッション完了"}) {
        const TextMetrics m = text->Measure(s, Style());
        EXPECT_GT(m.width, 0) << s;
        EXPECT_GT(m.height, 15) << s;
        EXPECT_EQ(m.lineCount, 1) << s;
        EXPECT_EQ(text->Measure(s, Style()), m) << s;
        const std::string longer = std::string(s) + std::string(s);
        // Slightly less than double, to leave room for kerning or rounding where the copies meet.
        EXPECT_GT(Width(longer), m.width * 1.9f) << s;
        EXPECT_EQ(text->Layout(s, Style(), {0, 0, 1000, kTall}).metrics, m) << s;
    }
    // CJK ideographs are square: a full em each.
    EXPECT_NEAR(Width("任务完成"), 4 * 20, 4);
}

TEST_F(TextSystemTest, QuadsOfCjkTextSampleTheCjkFont) {
    const TextLayout layout = text->Layout("漢字", Style(), {0, 0, 500, kTall});
    ASSERT_EQ(layout.quads.size(), 2u);
    for (const GlyphQuad& q : layout.quads) {
        EXPECT_GT(q.x1 - q.x0, 14);  // real ideographs, not the narrow missing-glyph box
        EXPECT_GT(q.y1 - q.y0, 14);
    }
    // The second font in the chain, so the quads above can't have come from DejaVu Sans.
    EXPECT_EQ(text->Fonts().Resolve(U'漢').glyph.font, 1);
}

struct WrapCase {
    const char* name;
    const char* text;
    const char* boxWidthOf;  // the box is as wide as this text
    const char* expected;    // the lines, as laid out with explicit breaks
    int lines;
};

class TextWrapping : public TextSystemTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapping, BreaksIntoTheExpectedLines) {
    const WrapCase& c = GetParam();
    // Measured, not written as a number, so the case holds whatever the font's advances are.
    const TextRect box{0, 0, Width(c.boxWidthOf), kTall};
    const TextLayout wrapped = text->Layout(c.text, Style(), box);
    // Overflow turns wrapping off here, so only the explicit breaks in the expected text make
    // lines.
    const TextLayout expected = text->Layout(c.expected, Style(HorizontalOverflow::Overflow), box);
    EXPECT_EQ(wrapped.metrics.lineCount, c.lines);
    EXPECT_EQ(wrapped.metrics, expected.metrics);
    ExpectSameQuads(wrapped, expected, 0.01f);
    // Measuring with a width limit must wrap in the same way as a layout in a box of that width.
    EXPECT_EQ(text->Measure(c.text, Style(), box.width), wrapped.metrics);
}

// A long word first moves to its own line and is then cut: with room for six digits, "go
// 1234567890" gives "go", "123456" and "7890". Punctuation can pull a break back. In the case with
// both brackets the box holds three characters, yet the opening bracket may not end a line, so
// line one has two; the closing one may not start a line, so the character before it goes down
// with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapping,
    testing::Values(
        WrapCase{"AtSpaces", "alpha beta gamma delta", "alpha beta gamma", "alpha beta gamma\ndelta", 2},
        WrapCase{"SpacesHangAtTheBreak", "alpha     beta", "alpha", "alpha\nbeta", 2},
        WrapCase{"ExplicitBreaksAndEmptyLines", "one\n\ntwo three", "two three", "one\n\ntwo three", 3},
        // Digits all have the same advance, so five of them fit a box as wide as any five.
        WrapCase{"LongWordByCharacters", "123456789012", "12345", "12345\n67890\n12", 3},
        WrapCase{"LongWordAfterShortOne", "go 1234567890", "123456", "go\n123456\n7890", 3},
        WrapCase{"LeadingSpacesKept", "  indented text", "  indented", "  indented\ntext", 2},
        WrapCase{"CjkBetweenIdeographs", "任务完成任务完成", "任务完成", "任务完成\n任务完成", 2},
        WrapCase{"ClosingPunctuationStaysWithItsWord", "任务完成了。", "任务完成了", "任务完成\n了。", 2},
        WrapCase{"PunctuationNeverStrandedAtEitherEnd", "任务「完成」", "任务「", "任务\n「完\n成」", 3},
        WrapCase{"KanaAndLatin", "ゲームOver", "ゲーム", "ゲーム\nOver", 2},
        WrapCase{"Cyrillic", "Новая игра начата", "Новая игра", "Новая игра\nначата", 2},
        WrapCase{"NoBreakNeeded", "fits", "fits", "fits", 1},
        WrapCase{"Empty", "", "x", "", 0}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST_F(TextSystemTest, OverflowKeepsLinesWholeAndZeroWidthWrapStacksCharacters) {
    const TextLayout overflow =
        text->Layout("alpha beta gamma", Style(HorizontalOverflow::Overflow), {0, 0, 10, kTall});
    EXPECT_EQ(overflow.metrics.lineCount, 1);
    EXPECT_GT(overflow.metrics.width, 10);
    // Every line takes at least one character even when none fits, so wrapping always moves on:
    // three letters give three lines.
    EXPECT_EQ(text->Layout("abc", Style(), {0, 0, 0, kTall}).metrics.lineCount, 3);
}

struct AlignCase {
    const char* name;
    HorizontalAlign align;
    VerticalAlign verticalAlign;
    // 0 puts the text at the left or top, 0.5 in the middle and 1 at the right or bottom.
    float share, verticalShare;  // of the free space that goes before the text
};

class TextAlignment : public TextSystemTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, OffsetsEachLineByItsShareOfTheFreeSpace) {
    const AlignCase& c = GetParam();
    const TextRect box{10, 20, 300, 200};
    const char* text2 = "Start\nOptions menu";
    TextStyle style = Style();
    // Laid out with the style's default alignment, the zero point from which the shifts are
    // counted.
    const TextLayout base = text->Layout(text2, style, box);
    style.align = c.align, style.verticalAlign = c.verticalAlign;
    const TextLayout aligned = text->Layout(text2, style, box);
    ASSERT_EQ(aligned.quads.size(), base.quads.size());
    ASSERT_EQ(aligned.metrics, base.metrics);

    // Vertically the text moves as one block, so one offset serves both lines.
    const float dy = (box.height - base.metrics.height) * c.verticalShare;
    const float lineWidths[] = {Width("Start"), Width("Options menu")};
    for (size_t i = 0; i < base.quads.size(); ++i) {
        // Horizontally each line has its own free space. The first five quads are the letters of
        // "Start"; the rest belong to the second line.
        const float dx = (box.width - lineWidths[i < 5 ? 0 : 1]) * c.share;
        // Pens and baselines snap to whole pixels, in both layouts.
        EXPECT_NEAR(aligned.quads[i].x0, base.quads[i].x0 + dx, 1.01f) << i;
        EXPECT_NEAR(aligned.quads[i].y0, base.quads[i].y0 + dy, 1.01f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignment,
                         testing::Values(AlignCase{"TopLeft", HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
                                         AlignCase{"TopCenter", HorizontalAlign::Center, VerticalAlign::Top, 0.5f, 0},
                                         AlignCase{"TopRight", HorizontalAlign::Right, VerticalAlign::Top, 1, 0},
                                         AlignCase{"MiddleLeft", HorizontalAlign::Left, VerticalAlign::Middle, 0, 0.5f},
                                         AlignCase{"MiddleCenter", HorizontalAlign::Center, VerticalAlign::Middle, 0.5f,
                                                   0.5f},
                                         AlignCase{"BottomRight", HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1}),
                         [](const testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST_F(TextSystemTest, LayoutStaysInsideTheBoxAndStartsAtItsTopLeft) {
    const TextRect box{100, 50, 400, 300};
    const TextLayout layout = text->Layout("Hello world\nline two", Style(), box);
    ASSERT_FALSE(layout.quads.empty());
    // Each extreme starts at the opposite side of the box, so the first quad replaces it.
    float left = box.x + box.width, top = box.y + box.height, bottom = box.y;
    for (const GlyphQuad& q : layout.quads) {
        left = std::min(left, q.x0), top = std::min(top, q.y0), bottom = std::max(bottom, q.y1);
        // Two pixels of slack, since a glyph's bitmap may reach a little past its advance.
        EXPECT_LE(q.x1, box.x + layout.metrics.width + 2);
    }
    EXPECT_NEAR(left, box.x, 3);
    EXPECT_NEAR(top, box.y + 4, 4);  // cap height sits below the ascent
    EXPECT_LE(bottom, box.y + layout.metrics.height + 1);
}

TEST_F(TextSystemTest, TruncateDropsLinesThatDoNotFitTheBoxHeight) {
    TextStyle style = Style();
    const TextMetrics two = text->Measure("a\nb", style);
    style.verticalOverflow = VerticalOverflow::Truncate;
    // One pixel more than two lines need, so the third can't fit.
    const TextRect box{0, 0, 300, two.height + 1};

    const TextLayout truncated = text->Layout("a\nb\nc\nd", style, box);
    EXPECT_TRUE(truncated.truncated);
    EXPECT_EQ(truncated.metrics, two);
    // One quad for each of "a" and "b"; the letters of the dropped lines are not emitted.
    EXPECT_EQ(truncated.quads.size(), 2u);

    style.verticalAlign = VerticalAlign::Bottom;  // still the first lines, now at the bottom
    EXPECT_EQ(text->Layout("a\nb\nc\nd", style, box).quads.size(), 2u);

    // Even the first line is dropped when the box is lower than it.
    EXPECT_EQ(text->Layout("a", style, {0, 0, 300, 5}).quads.size(), 0u);

    style.verticalOverflow = VerticalOverflow::Overflow;
    const TextLayout all = text->Layout("a\nb\nc\nd", style, box);
    EXPECT_FALSE(all.truncated);
    // With overflow the same box reports and draws all four lines.
    EXPECT_EQ(all.metrics.lineCount, 4);
    EXPECT_EQ(all.quads.size(), 4u);
}

TEST_F(TextSystemTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    TextStyle style = Style();
    // Subtracting the height of one line cancels ascent and descent and leaves a single baseline
    // step.
    const float single = text->Measure("a\nb", style).height - text->Measure("a", style).height;
    style.lineSpacing = 1.5f;
    const float spaced = text->Measure("a\nb", style).height - text->Measure("a", style).height;
    EXPECT_NEAR(spaced, single * 1.5f, 0.01f);
    // 20 x 1.164 is 23.28 pixels.
    EXPECT_NEAR(single, 20 * 1.164f, 0.5f);  // DejaVu Sans' line height
}

TEST_F(TextSystemTest, KerningTightensPairsThatNeedIt) {
    // The pair must be over half a pixel narrower than its letters measured alone, which rounding
    // noise would not explain.
    EXPECT_LT(Width("AV"), Width("A") + Width("V") - 0.5f);
}

TEST_F(TextSystemTest, MissingGlyphsAndInvalidBytesDrawWithoutCrashing) {
    // U+13000 is in no font: it becomes the box. Bad bytes become U+FFFD.
    const TextLayout missing = text->Layout("a\xF0\x93\x80\x80z", Style(), {0, 0, 500, kTall});
    // The four bytes in the middle are one code point, so there are three quads, not six.
    ASSERT_EQ(missing.quads.size(), 3u);
    EXPECT_NEAR(missing.quads[1].x1 - missing.quads[1].x0, 10, 1);  // the box, half an em wide

    // FF is never valid in UTF-8, and C3 needs a continuation byte that "z" is not. Each gives one
    // replacement and the "z" survives.
    const TextLayout invalid = text->Layout("a\xFF\xC3z", Style(), {0, 0, 500, kTall});
    const TextLayout replaced = text->Layout("a\uFFFD\uFFFDz", Style(), {0, 0, 500, kTall});
    ExpectSameQuads(invalid, replaced, 0);

    // A lead byte cut off by the end of the string, a value above U+10FFFF, an encoded surrogate,
    // and control characters.
    for (std::string_view garbage : {"\xC3", "\xF4\x90\x80\x80\n\n\xED\xA0\x80", "\t\r\x01 x \x7F"}) {
        const TextLayout layout = text->Layout(garbage, Style(), {0, 0, 50, kTall});
        EXPECT_EQ(layout.metrics, text->Measure(garbage, Style(), 50));
    }
}

TEST_F(TextSystemTest, DegenerateStylesGiveEmptyLayouts) {
    // NaN fails every comparison, so a plain "size <= 0" test would let it through; infinity would
    // pass one too.
    for (float size : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        TextStyle style = Style();
        style.size = size;
        const TextLayout layout = text->Layout("text", style, {0, 0, 100, 100});
        EXPECT_TRUE(layout.quads.empty()) << size;
        EXPECT_EQ(layout.metrics, TextMetrics{}) << size;
    }
}

TEST_F(TextSystemTest, RepeatedTextIsServedFromTheGlyphCache) {
    const char* label = "Cache me: 123 Кэш 缓存";
    // Fills the cache first; from here on nothing new may be rasterised.
    text->Layout(label, Style(), {0, 0, 500, kTall});
    const uint64_t version = text->Atlas().Version();
    const size_t glyphs = text->Atlas().GlyphCount();
    TextLayout reused;
    // This overload writes into a layout passed in, and the same object is used again each time.
    for (int i = 0; i < 3; ++i) text->Layout(label, Style(), {0, 0, 500, kTall}, reused);
    TextStyle nearSize = Style();
    nearSize.size = 20.3f;  // rasterised at the same size
    text->Layout(label, nearSize, {0, 0, 500, kTall});
    EXPECT_EQ(text->Atlas().Version(), version);
    EXPECT_EQ(text->Atlas().GlyphCount(), glyphs);
}

TEST(TextSystemWithoutFonts, LaysOutBoxesAndLogsOnlyWhenLoading) {
    log::Capture capture;
    // Built after the capture, because the one expected error is logged during construction.
    TextSystem text({"/nonexistent/fonts"});
    ASSERT_EQ(capture.Errors().size(), 1u);

    TextStyle style;
    style.size = 20;
    const TextLayout layout = text.Layout("Hi there", style, {0, 0, 60, 200});
    // Eight characters, of which the space draws nothing.
    EXPECT_EQ(layout.quads.size(), 7u);
    EXPECT_EQ(layout.metrics.lineCount, 2);
    // Two boxes at size 20, where kAdvance is a share of the em.
    EXPECT_NEAR(text.Measure("Hi", style).width, 2 * 20 * MissingGlyphBox::kAdvance, 0.01f);
    EXPECT_GT(layout.metrics.height, 20);
    // Still the single error from loading: drawing boxes must not log for each glyph.
    EXPECT_EQ(capture.Errors().size(), 1u);

    // An empty list goes back to the two default fonts.
    text.SetFontPaths({});
    EXPECT_EQ(text.Fonts().Size(), 2u);
    EXPECT_EQ(text.Atlas().PageCount(), 0u);  // old boxes dropped with the old fonts
}

}  // namespace
}  // namespace engine
