// The module library description level designers write: what reads is
// prepared into module data, which the map must be able to load.

#include "fuzz_support.h"
#include "moduledata/library_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto library = moduledata::ReadLibraryDescription(fuzz::Text(data, size), "fuzz");
    if (!library) return 0;
    const auto modules = moduledata::PrepareModuleData(std::move(*library));
    if (!modules) return 0;
    fuzz::Check(procmap::ModuleData::Parse(modules->Serialize(), "prepared").has_value(),
                "prepared module data loads");
    return 0;
}
