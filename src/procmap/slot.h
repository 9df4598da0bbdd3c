#pragma once
// One cell of the map with its remaining candidate modules.

#include "procmap/geometry.h"
#include "procmap/module_set.h"

#include <cstdint>
#include <optional>
#include <span>

namespace procmap {

class AbstractMap;
class Module;

class Slot {
public:
    // All modules as candidates, at the map's initial health. `health` is
    // the slot's room for its counts, map->HealthSize() of them, kept by the
    // map beside its other slots'.
    Slot(Vec3i position, AbstractMap* map, std::span<uint16_t> health);
    // A copy of `prototype`'s candidates and health.
    Slot(Vec3i position, AbstractMap* map, std::span<uint16_t> health, const Slot& prototype);
    Slot(Slot&&) = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    Vec3i Position;
    // Candidates; none once forgotten.
    std::optional<ModuleSet> Modules;
    // Per direction d and module m, at [d * map->HealthStride() + m]: how
    // many candidates of the neighbour in d still allow m here. Empty once
    // forgotten.
    std::span<uint16_t> ModuleHealth;
    AbstractMap* map;
    // The chosen module; null while undecided.
    const procmap::Module* Module = nullptr;

    bool Collapsed() const { return Module != nullptr; }
    // A forgotten slot can no longer change or be undone; neighbours skip it.
    bool Forgotten() const { return !Modules.has_value(); }
    uint16_t* Health(int direction);

    Slot* GetNeighbor(int direction) const;
    // Remembers `neighbor` as the slot in `direction` and this one as its
    // neighbour back. Maps link slots as they make them, so that propagation
    // finds neighbours without asking the map.
    void Link(int direction, Slot& neighbor);

    void Collapse(const procmap::Module& module);
    // Picks a candidate by probability and collapses to it.
    void CollapseRandom();
    // Removes candidates and lets the neighbours drop what loses its last
    // support; throws CollapseFailedException when no candidate is left.
    void RemoveModules(const ModuleSet& modulesToRemove, bool recursive = true);
    void AddModules(const ModuleSet& modulesToAdd);
    // Keeps only the candidates that show `connector` in `direction`.
    void EnforceConnector(int direction, int connector);
    // Drops the candidates that show `connector` in `direction`.
    void ExcludeConnector(int direction, int connector);
    // Queues what EnforceConnector (`keep`) or ExcludeConnector would remove,
    // for the map's FinishRemovalQueue to apply with the rest of a batch.
    void QueueConnectorRemoval(int direction, int connector, bool keep);
    void Forget();

private:
    friend class WorkArea;
    // Bookkeeping of the map's work area, kept here so that it costs no lookups.
    struct WorkAreaState {
        uint32_t run = 0;
        uint32_t order = 0;
        // The key of the slot's newest heap entry.
        uint64_t key = 0;
        bool member = false;
        bool dirty = false;
    };
    WorkAreaState work;
    // Known neighbours in direction order; null where the map has to be asked.
    Slot* links[6] = {};

    // The neighbours in direction order; null where there is none or it is forgotten.
    void LiveNeighbors(Slot* (&neighbors)[6]) const;
};

}  // namespace procmap
