#pragma once
// The system's copies of the game's fonts (installed by scripts/setup).

#include <gtest/gtest.h>

#include <string>

#include "platform/text/font_files.h"

namespace engine::testing_fonts {

inline std::string PathOf(std::string_view fileName) {
    const auto path = FindFontFile(fileName, SystemFontFolders());
    EXPECT_TRUE(path) << fileName << " is not installed";
    return path ? path->string() : std::string();
}

inline std::string DejaVuSans() { return PathOf("DejaVuSans.ttf"); }
inline std::string WenQuanYi() { return PathOf("wqy-microhei.ttc"); }

}  // namespace engine::testing_fonts
