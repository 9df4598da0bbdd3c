#include "platform/text/utf8.h"

namespace engine {

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos++);
    if (lead < 0x80) return lead;

    // Length, payload bits of the lead byte, and the range the second byte must
    // fall in; the narrowed ranges reject overlongs, surrogates and > U+10FFFF.
    int length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return kReplacementCharacter;
    }

    for (int i = 1; i < length; ++i) {
        if (pos >= text.size()) return kReplacementCharacter;
        const unsigned char next = byte(pos);
        if (next < low || next > high) return kReplacementCharacter;
        value = (value << 6) | (next & 0x3F);
        ++pos;
        low = 0x80, high = 0xBF;
    }
    return value;
}

}  // namespace engine
