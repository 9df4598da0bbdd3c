/*
 * Cuts key-value text into words and lines. SplitArguments does the real work: SplitByLines uses
 * it to test a line, and SplitAndGetTwoArguments to take the line apart.
 */
#include "core/string_utils.h"

#include "platform/base/ascii_case.h"

#include <algorithm>

std::string StringUtils::Between(std::string_view input, std::string_view left, std::string_view right) {
    size_t l = input.find(left);
    size_t r = input.rfind(right);
    if (l == std::string_view::npos || r == std::string_view::npos) return {};
    size_t start = l + left.size();
    // For "a[b]c" start is 2 and r is 3, giving "b". When the last `right` lies before start, as
    // in "]x[", the subtraction would wrap around.
    if (r < start) return {};
    return std::string(input.substr(start, r - start));
}

std::vector<std::string> StringUtils::SplitArguments(std::string_view args) {
    std::vector<std::string> out;
    std::string current;
    bool inDouble = false, inSingle = false;
    auto cut = [&] {
        // The clear that follows gives the moved-from string a known empty state.
        if (!current.empty()) out.push_back(std::move(current));
        current.clear();
    };
    for (char c : args) {
        // A quote ends the word before it as well as its own run, so a"b c"d gives a, b c and d.
        // Inside one kind of quote the other is plain text, which keeps the apostrophe in "it's".
        if (c == '"' && !inSingle) {
            inDouble = !inDouble;
            cut();
        } else if (c == '\'' && !inDouble) {
            inSingle = !inSingle;
            cut();
        } else if ((c == ' ' && !inDouble && !inSingle) || c == '\n') {
            // A line feed cuts even inside quotes but leaves them open. A tab is an ordinary
            // character.
            cut();
        } else {
            current += c;
        }
    }
    cut();
    return out;
}

std::vector<std::string> StringUtils::SplitByLines(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i <= text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(i, end - i);
        // The line is kept as written, quotes included; the split is just a test.
        if (SplitArguments(line).size() == 2) out.emplace_back(line);
        if (end == text.size()) break;
        // "\r\n" counts as one break: in "a\r\nb" end is 1 and the next line starts at 3.
        i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return out;
}

std::array<std::string, 2> StringUtils::SplitAndGetTwoArguments(std::string_view args) {
    std::array<std::string, 2> out;
    if (args.size() > 1) {
        auto parts = SplitArguments(args);
        if (parts.size() > 0) out[0] = ToLower(parts[0]);
        if (parts.size() > 1) out[1] = ToLower(parts[1]);
    }
    return out;
}

std::string StringUtils::ToLower(std::string_view s) { return engine::ToLower(s); }
