// The module data content file the procedural map loads: what parses is
// written out and must read back to the same text.

#include "fuzz_support.h"
#include "procmap/module.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto modules = procmap::ModuleData::Parse(fuzz::Text(data, size), "fuzz");
    if (!modules) return 0;
    const std::string written = modules->Serialize();
    const auto again = procmap::ModuleData::Parse(written, "written");
    fuzz::Check(again.has_value(), "written module data reads back");
    fuzz::Check(again->Serialize() == written, "module data survives a round trip");
    return 0;
}
