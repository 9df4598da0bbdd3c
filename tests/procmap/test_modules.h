#pragma once
// Small module lists for the solver's tests, made current for the test's life.

#include "procmap/boundary_constraint.h"
#include "procmap/module.h"
#include "procmap/module_library.h"
#include "procmap/orientations.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace procmap::testing {

// Keeps a module list current while it lives.
class CurrentModules {
public:
    explicit CurrentModules(ModuleData data) : data(std::move(data)) { this->data.MakeCurrent(); }
    ~CurrentModules() { ModuleData::Current = {}; }
    CurrentModules(const CurrentModules&) = delete;
    CurrentModules& operator=(const CurrentModules&) = delete;

    const Module& operator[](int index) const { return data.Modules[static_cast<size_t>(index)]; }
    const ModuleData& Data() const { return data; }

private:
    ModuleData data;
};

// `count` modules "M0", "M1", ... of probability 1, one prototype each, with
// neighbours from `allowed(a, direction, b)` (which should be symmetric:
// allowed(a, d, b) == allowed(b, opposite(d), a)).
inline ModuleData HandMade(int count, const std::function<bool(int, int, int)>& allowed,
                           const std::vector<float>& probabilities = {}) {
    ModuleData data;
    data.Prototypes.resize(static_cast<size_t>(count));
    data.Modules.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ModulePrototype& prototype = data.Prototypes[static_cast<size_t>(i)];
        prototype.Name = fmt::format("M{}", i);
        if (!probabilities.empty()) prototype.Probability = probabilities[static_cast<size_t>(i)];
        Module& module = data.Modules[static_cast<size_t>(i)];
        module.Name = prototype.Name;
        module.Prototype = &prototype;
        module.Index = i;
        const float p = prototype.Probability;
        module.PLogP = p > 0 ? p * std::log(p) : 0;
        for (int d = 0; d < 6; ++d) {
            module.PossibleNeighbors[d] = ModuleSet(count, false);
            for (int j = 0; j < count; ++j) {
                if (allowed(i, d, j)) module.PossibleNeighbors[d].Add(j);
            }
        }
    }
    data.RebuildNeighborArrays();
    return data;
}

inline bool AnyNeighbors(int, int, int) { return true; }

// The knots tiles on one layer: sides "0s" blank or "1s" line, top and bottom "2i".
// Edges as north (Forward), east (Right), south (Back), west (Left).
inline ModulePrototype KnotTile(const char* name, float probability, int north, int east, int south, int west) {
    ModulePrototype tile;
    tile.Name = name;
    tile.Probability = probability;
    const std::pair<HorizontalFaceDetails*, int> sides[] = {
        {&tile.Forward, north}, {&tile.Right, east}, {&tile.Back, south}, {&tile.Left, west}};
    for (auto [face, connector] : sides) {
        face->Connector = connector;
        face->Symmetric = true;
    }
    for (VerticalFaceDetails* cap : {&tile.Up, &tile.Down}) {
        cap->Connector = 2;
        cap->Invariant = true;
    }
    return tile;
}

inline ModuleData Knots() {
    return BuildModuleData({KnotTile("Corner", 0.25f, 1, 1, 0, 0), KnotTile("Cross", 1, 1, 1, 1, 1),
                            KnotTile("Empty", 1, 0, 0, 0, 0), KnotTile("Line", 0.5f, 0, 1, 0, 1),
                            KnotTile("T", 0.25f, 0, 1, 1, 1)});
}

// The demo's town library, from the content folder.
inline ModuleData Town() {
    std::optional<ModuleData> data = ModuleData::Load(std::string(SHOOTER_ASSETS_DIR) + "/Procmap/Town.moduledata.json");
    if (!data) throw std::runtime_error("the town's module data does not load");
    return std::move(*data);
}

// The town's boundary constraints: rock below and on layer 0, the street on
// layer 1, open sky on top.
inline std::vector<BoundaryConstraint> TownConstraints() {
    using C = BoundaryConstraint;
    return {{0, C::ConstraintDirection::Down, C::ConstraintMode::EnforceConnector, 1},
            {0, C::ConstraintDirection::Up, C::ConstraintMode::EnforceConnector, 1},
            {1, C::ConstraintDirection::Horizontal, C::ConstraintMode::ExcludeConnector, 1},
            {-1, C::ConstraintDirection::Up, C::ConstraintMode::EnforceConnector, 0}};
}

}  // namespace procmap::testing
