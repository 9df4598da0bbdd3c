/*
 * Runs byte strings through DecodeUtf8 until the input is used up and compares the code points
 * with a table that covers each sequence length and several kinds of malformed input. The expected
 * strings fix how many replacement characters each kind of bad input gives.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::u32string DecodeAll(std::string_view text) {
    std::u32string out;
    // The loop has no increment: DecodeUtf8 has to move pos forward on every call, also for bad
    // bytes, or the loop never ends.
    for (size_t pos = 0; pos < text.size();) out += DecodeUtf8(text, pos);
    return out;
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8Decoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, DecodesOrReplaces) { EXPECT_EQ(DecodeAll(GetParam().bytes), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Decoding,
    testing::Values(Utf8Case{"Ascii", "Hi!", U"Hi!"},
                    Utf8Case{"AllLengths", "\x41\xD0\x96\xE6\xBC\xA2\xF0\x9F\x98\x80", U"AЖ漢😀"},
                    Utf8Case{"StrayContinuation", "a\x80z", U"a\uFFFDz"},
                    Utf8Case{"InvalidLead", "\xFF\xC0\xC1", U"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"OverlongRejectedPerByte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"PastMaximum", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    // A cut-off sequence is one replacement and the next character survives.
                    Utf8Case{"TruncatedThenAscii", "\xE6\xBC" "A", U"\uFFFDA"},
                    Utf8Case{"TruncatedAtEnd", "A\xF0\x9F\x98", U"A\uFFFD"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
