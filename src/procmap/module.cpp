/*
 * Answers face questions for a rotated module from its unrotated prototype, and derives the
 * neighbour index lists from the sets.
 */
#include "procmap/module.h"

#include "procmap/orientations.h"

namespace procmap {

const FaceDetails& Module::GetFace(int direction) const {
    return *Prototype->Faces()[Orientations::Rotate(direction, Rotation)];
}

bool Module::Fits(int direction, int connector) const {
    if (Orientations::IsHorizontal(direction)) return GetFace(direction).Connector == connector;
    // Read straight from the prototype, since turns about the vertical axis leave Up and Down in
    // place.
    return (direction == Orientations::Down ? Prototype->Down : Prototype->Up).Connector == connector;
}

void ModuleData::RebuildNeighborArrays() {
    for (Module& module : Modules) {
        for (int d = 0; d < 6; ++d) {
            auto& array = module.PossibleNeighborsArray[d];
            array.clear();
            module.PossibleNeighbors[d].ForEachIndex([&](int index) { array.push_back(index); });
        }
    }
}

}  // namespace procmap
