/*
 * Checks a solved map slot by slot and words the first problem it meets as a message. The map
 * overload passes its slots to the span overload, which does the work.
 */
#include "procmap/verify.h"

#include "procmap/module.h"
#include "procmap/module_library.h"
#include "procmap/orientations.h"

#include <fmt/format.h>

namespace procmap {

std::optional<std::string> FindMisfit(AbstractMap& map) { return FindMisfit(map.GetAllSlots()); }

std::optional<std::string> FindMisfit(std::span<Slot* const> slots) {
    for (Slot* slot : slots) {
        const Vec3i p = slot->Position;
        // Comes first because the fit check below dereferences the slot's Module.
        if (!slot->Collapsed()) return fmt::format("slot ({}, {}, {}) is undecided", p.x, p.y, p.z);
        for (int d = 0; d < 6; ++d) {
            const Slot* neighbor = slot->GetNeighbor(d);
            // An undecided neighbour is no misfit here; it is reported on its own turn if it is
            // among the slots given.
            if (!neighbor || !neighbor->Collapsed()) continue;
            if (!CanBeNeighbors(*slot->Module, d, *neighbor->Module)) {
                return fmt::format("{} at ({}, {}, {}) does not fit {} in direction {}", slot->Module->Name, p.x, p.y,
                                   p.z, neighbor->Module->Name, Orientations::Names[d]);
            }
        }
    }
    return std::nullopt;
}

}  // namespace procmap
