#pragma once
// The generator's module list: every rotated variant of every prototype, with
// the neighbours each one allows. Built by the library preparation tool and
// read from a content file at run time.

#include "procmap/module_prototype.h"
#include "procmap/module_set.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace procmap {

class Module {
public:
    std::string Name;
    const ModulePrototype* Prototype = nullptr;
    // Quarter turns about the vertical axis.
    int Rotation = 0;
    // Per direction, the modules allowed in the neighbouring cell.
    std::array<ModuleSet, 6> PossibleNeighbors;
    // The same sets as index lists, for the propagation loop.
    std::array<std::vector<int>, 6> PossibleNeighborsArray;
    int Index = 0;
    // The prototype's p ln p, for the entropy.
    float PLogP = 0;

    // The prototype's face that this module shows in `direction`.
    const FaceDetails& GetFace(int direction) const;
    // True when the face shown in `direction` has `connector`.
    bool Fits(int direction, int connector) const;
};

struct ModuleData {
    // The module list that every module set and map uses. Whoever makes a list
    // current keeps its ModuleData alive while maps use it.
    static inline std::span<const Module> Current;

    // The library's prototypes; modules point into this list.
    std::vector<ModulePrototype> Prototypes;
    // Modules[i].Index == i.
    std::vector<Module> Modules;

    ModuleData() = default;
    ModuleData(ModuleData&&) = default;
    ModuleData& operator=(ModuleData&&) = default;
    ModuleData(const ModuleData&) = delete;
    ModuleData& operator=(const ModuleData&) = delete;

    void MakeCurrent() const { Current = Modules; }
    // Refills every module's PossibleNeighborsArray from its PossibleNeighbors.
    void RebuildNeighborArrays();

    // The content file (JSON). Problems are logged and give nothing.
    static std::optional<ModuleData> Load(const std::string& path);
    static std::optional<ModuleData> Parse(std::string_view text, std::string_view source);
    std::string Serialize() const;
};

inline const Module& ModuleSet::iterator::operator*() const {
    return ModuleData::Current[word_ * bitsPerItem + std::countr_zero(bits_)];
}

}  // namespace procmap
