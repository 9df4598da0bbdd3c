#pragma once

#include "procmap/abstract_map.h"

#include <optional>
#include <span>
#include <string>

namespace procmap {

// What is wrong with a map that should be solved: the first slot left
// undecided, or the first pair of touching collapsed slots whose faces do
// not fit (by CanBeNeighbors). Nothing when every slot is decided and fits.
std::optional<std::string> FindMisfit(AbstractMap& map);
// The same over some of the map's slots (an infinite map's solved chunks).
std::optional<std::string> FindMisfit(std::span<Slot* const> slots);

}  // namespace procmap
