// Save documents as the slots, the last save and the levels' initial
// documents hold them.

#include "fuzz_support.h"
#include "persistence/unit_save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<UnitSave> save = ReadUnitSave(fuzz::Text(data, size), "fuzz");
    if (!save) return 0;
    fuzz::Check(save->version <= UnitSave::kCurrentVersion, "a newer document is refused");
    // What the game writes it reads back: after one rewrite (which settles
    // values JSON cannot hold) the text stays the same.
    const std::optional<UnitSave> once = ReadUnitSave(WriteUnitSave(*save), "fuzz rewrite");
    fuzz::Check(once.has_value(), "a written document reads");
    const std::string settled = WriteUnitSave(*once);
    const std::optional<UnitSave> twice = ReadUnitSave(settled, "fuzz rewrite");
    fuzz::Check(twice.has_value() && WriteUnitSave(*twice) == settled, "a written document reads back the same");
    return 0;
}
