#pragma once
// UTF-8 decoding for text layout. Text comes from content files and players'
// names, so malformed bytes are expected and must never stop a label drawing.

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `pos` and moves `pos` past it. A malformed
// sequence (stray continuation byte, overlong form, surrogate, value past
// U+10FFFF, truncation) yields U+FFFD and consumes its maximal valid prefix, at
// least one byte, so decoding always advances. `pos` must be < text.size().
char32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace engine
