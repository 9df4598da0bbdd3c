#include "platform/text/line_break.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace engine {
namespace {

struct Range {
    char32_t first, last;
};

// Scripts written without spaces, where any two characters may be split.
constexpr Range kIdeographic[] = {
    {0x2E80, 0x2FFF},    // CJK radicals, Kangxi radicals
    {0x3000, 0x303F},    // CJK symbols and punctuation
    {0x3040, 0x30FF},    // Hiragana, Katakana
    {0x3100, 0x312F},    // Bopomofo
    {0x3190, 0x4DBF},    // Kanbun, strokes, enclosed, compatibility, extension A
    {0x4E00, 0x9FFF},    // CJK unified ideographs
    {0xA000, 0xA4CF},    // Yi
    {0xAC00, 0xD7AF},    // Hangul syllables
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFE30, 0xFE4F},    // CJK compatibility forms
    {0xFF00, 0xFFEF},    // Halfwidth and fullwidth forms
    {0x20000, 0x3FFFF},  // Supplementary ideographic planes
};

// Closing punctuation, small kana and marks that must stay with what precedes them.
constexpr std::u32string_view kNoBreakBefore =
    U"!%),.:;?]}¢°’”‰′″℃、。〃々〉》」』】〕〗〙〛〟ゝゞ゛゜ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    U"ー・ヽヾㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ！％），．：；？］｝～｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ";

// Opening punctuation and currency signs that must stay with what follows them.
constexpr std::u32string_view kNoBreakAfter = U"([{£¥‘“〈《「『【〔〖〘〚〝＄（［｛｢￡￥";

bool IsIdeographic(char32_t c) {
    if (c < kIdeographic[0].first) return false;
    const auto* range = std::upper_bound(std::begin(kIdeographic), std::end(kIdeographic), c,
                                         [](char32_t value, const Range& r) { return value < r.first; });
    return range != std::begin(kIdeographic) && c <= std::prev(range)->last;
}

}  // namespace

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool CanBreakBetween(char32_t before, char32_t after) {
    return (IsIdeographic(before) || IsIdeographic(after)) && kNoBreakBefore.find(after) == std::u32string_view::npos &&
           kNoBreakAfter.find(before) == std::u32string_view::npos;
}

}  // namespace engine
