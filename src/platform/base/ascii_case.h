#pragma once
// Case folding for names the content writes in any case (resource paths,
// clip names, choices): ASCII letters only, the same in every locale.

#include <string>
#include <string_view>

namespace engine {

std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace engine
