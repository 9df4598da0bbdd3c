#pragma once
// Text splitting for the key-value line format of the language files and the
// key configuration.

#include <array>
#include <string>
#include <string_view>
#include <vector>

class StringUtils {
public:
    // The text between the first `left` and the last `right`; empty when either is missing
    // or they overlap.
    static std::string Between(std::string_view input, std::string_view left, std::string_view right);
    // Words separated by spaces, with runs in double or single quotes kept
    // whole (the quotes dropped); line feeds always separate; no empty words.
    static std::vector<std::string> SplitArguments(std::string_view args);
    // The lines (split at \r\n, \r or \n) that SplitArguments cuts into exactly two words.
    static std::vector<std::string> SplitByLines(std::string_view text);
    // The first two words in lower case; both empty for a text of one character or less.
    static std::array<std::string, 2> SplitAndGetTwoArguments(std::string_view args);
    static std::string ToLower(std::string_view s);
};
