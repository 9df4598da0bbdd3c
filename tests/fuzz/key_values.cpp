// The key-value line format of the language files and the key configuration.

#include "core/string_utils.h"
#include "fuzz_support.h"
#include "presentation/config.h"

#include <algorithm>
#include <cctype>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Config config("fuzz");
    config.LoadText(fuzz::Text(data, size));
    // The text itself is never refused; the checks look only at the lines that were kept.
    for (const auto& [key, value] : config.lines()) {
        fuzz::Check(!key.empty() && !value.empty(), "only keys with a value are kept");
        fuzz::Check(key == StringUtils::ToLower(key), "keys are stored in lower case");
        std::string shouted = key;
        // The lambda takes an unsigned char because std::toupper is undefined for negative values,
        // which a plain char can hold for bytes above 127.
        std::transform(shouted.begin(), shouted.end(), shouted.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        fuzz::Check(config.GetString(shouted) == value, "a key is found in any case");
    }
    return 0;
}
