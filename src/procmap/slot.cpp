#include "procmap/slot.h"

#include "platform/log/log.h"
#include "procmap/abstract_map.h"
#include "procmap/module.h"
#include "procmap/orientations.h"

#include <algorithm>
#include <bit>
#include <span>

namespace procmap {

Slot::Slot(Vec3i position, AbstractMap* map, std::span<uint16_t> health)
    : Position(position), Modules(ModuleSet(map->ModuleCount(), true)), ModuleHealth(health), map(map) {
    std::copy(map->InitialModuleHealth.begin(), map->InitialModuleHealth.end(), health.begin());
}

Slot::Slot(Vec3i position, AbstractMap* map, std::span<uint16_t> health, const Slot& prototype)
    : Position(position), Modules(prototype.Modules), ModuleHealth(health), map(map) {
    std::copy(prototype.ModuleHealth.begin(), prototype.ModuleHealth.end(), health.begin());
}

uint16_t* Slot::Health(int direction) { return ModuleHealth.data() + direction * map->HealthStride(); }

Slot* Slot::GetNeighbor(int direction) const {
    if (Slot* neighbor = links[direction]) return neighbor;
    return map->GetSlot(Position + Orientations::Direction[direction]);
}

void Slot::Link(int direction, Slot& neighbor) {
    links[direction] = &neighbor;
    neighbor.links[Orientations::Opposite(direction)] = this;
}

void Slot::LiveNeighbors(Slot* (&neighbors)[6]) const {
    for (int d = 0; d < 6; ++d) {
        Slot* neighbor = GetNeighbor(d);
        neighbors[d] = neighbor && !neighbor->Forgotten() ? neighbor : nullptr;
    }
}

void Slot::Collapse(const procmap::Module& module) {
    if (Collapsed()) {
        engine::log::Error("Trying to collapse already collapsed slot.");
        return;
    }
    map->BeginCollapse(*this);
    Module = &module;
    ModuleSet others(*Modules);
    others.Remove(module);
    RemoveModules(others, true);
    map->NotifySlotCollapsed(*this);
}

void Slot::CollapseRandom() {
    if (!Forgotten() && Modules->Empty()) throw CollapseFailedException(this);
    if (Collapsed()) throw std::logic_error("Slot is already collapsed.");

    float sum = 0;
    Modules->ForEachIndex([&](int index) { sum += ModuleData::Current[index].Prototype->Probability; });
    // 53 random bits, so that a seed gives the same map on every platform.
    const double r = static_cast<double>(map->Random() >> 11) * 0x1.0p-53;
    const float target = static_cast<float>(r * sum);

    const procmap::Module* chosen = nullptr;
    float total = 0;
    for (const procmap::Module& candidate : *Modules) {
        total += candidate.Prototype->Probability;
        if (target <= total) {
            chosen = &candidate;
            break;
        }
    }
    // Rounding can leave the last total just short of the target.
    if (!chosen) chosen = &*Modules->begin();
    Collapse(*chosen);
}

namespace {

// Adds or subtracts a support row to a health row. Written as blocks of
// AbstractMap::HealthLanes counts through a temporary, a form compilers turn
// into vector instructions.
template <bool add>
void ApplyRow(uint16_t* health, const uint16_t* row, int stride) {
    constexpr int lanes = AbstractMap::HealthLanes;
    for (int i = 0; i < stride; i += lanes) {
        uint16_t next[lanes];
        for (int j = 0; j < lanes; ++j) {
            next[j] = static_cast<uint16_t>(add ? health[i + j] + row[i + j] : health[i + j] - row[i + j]);
        }
        for (int j = 0; j < lanes; ++j) health[i + j] = next[j];
    }
}

}  // namespace

void Slot::RemoveModules(const ModuleSet& modulesToRemove, bool recursive) {
    if (Forgotten()) return;
    ModuleSet toRemove(modulesToRemove);
    toRemove.Intersect(*Modules);
    map->RecordRemoval(*this, toRemove);
    if (toRemove.Empty()) {
        if (Modules->Empty()) throw CollapseFailedException(this);
        if (recursive) map->FinishRemovalQueue();
        return;
    }

    Slot* neighbors[6];
    LiveNeighbors(neighbors);
    const int stride = map->HealthStride();
    // A neighbour's health from this side is the sum of the support rows of
    // this slot's candidates, so it is cheaper to sum what stays than to
    // subtract what goes once more goes than stays: a collapse keeps one.
    ModuleSet remaining(*Modules);
    remaining.Remove(toRemove);
    const bool rebuild = remaining.Count() < toRemove.Count();
    ModuleSet unsupported(map->ModuleCount(), false);
    const std::span<uint64_t> unsupportedWords = unsupported.data();
    for (int d = 0; d < 6; ++d) {
        Slot* neighbor = neighbors[d];
        if (!neighbor) continue;
        uint16_t* health = neighbor->Health(Orientations::Opposite(d));
        if (rebuild) {
            std::fill(health, health + stride, uint16_t{0});
            remaining.ForEachIndex([&](int m) { ApplyRow<true>(health, map->SupportRow(d, m), stride); });
        } else {
            toRemove.ForEachIndex([&](int m) { ApplyRow<false>(health, map->SupportRow(d, m), stride); });
        }
        // A collapsed neighbour keeps its module whatever it loses: the
        // queue would pass it by.
        if (neighbor->Collapsed()) continue;
        // The neighbour's candidates with no support left from this side,
        // gathered a word at a time with no branch per candidate (whether a
        // count is zero is a coin toss to the branch predictor); the queue
        // is looked up only when there are some.
        const std::span<const uint64_t> candidates = neighbor->Modules->data();
        uint64_t any = 0;
        for (size_t w = 0; w < candidates.size(); ++w) {
            const uint16_t* counts = health + w * ModuleSet::bitsPerItem;
            uint64_t zero = 0;
            for (uint64_t bits = candidates[w]; bits != 0; bits &= bits - 1) {
                const int bit = std::countr_zero(bits);
                zero |= uint64_t{counts[bit] == 0} << bit;
            }
            unsupportedWords[w] = zero;
            any |= zero;
        }
        if (any != 0) map->RemovalQueue[neighbor].Add(unsupported);
    }

    Modules->Remove(toRemove);
    map->workArea.Touch(*this);
    if (Modules->Empty()) throw CollapseFailedException(this);
    if (recursive) map->FinishRemovalQueue();
}

void Slot::AddModules(const ModuleSet& modulesToAdd) {
    if (Forgotten()) return;
    // Neither a candidate nor the chosen module: those are counted already.
    ModuleSet toAdd(modulesToAdd);
    toAdd.Remove(*Modules);
    if (Module) toAdd.Remove(*Module);
    if (toAdd.Empty()) return;
    Slot* neighbors[6];
    LiveNeighbors(neighbors);
    const int stride = map->HealthStride();
    for (int d = 0; d < 6; ++d) {
        if (!neighbors[d]) continue;
        uint16_t* health = neighbors[d]->Health(Orientations::Opposite(d));
        toAdd.ForEachIndex([&](int m) { ApplyRow<true>(health, map->SupportRow(d, m), stride); });
    }
    Modules->Add(toAdd);
    map->workArea.Touch(*this);
    if (Collapsed()) {
        Module = nullptr;
        map->NotifySlotCollapseUndone(*this);
    }
}

void Slot::EnforceConnector(int direction, int connector) {
    QueueConnectorRemoval(direction, connector, true);
    map->FinishRemovalQueue();
}

void Slot::ExcludeConnector(int direction, int connector) {
    QueueConnectorRemoval(direction, connector, false);
    map->FinishRemovalQueue();
}

void Slot::QueueConnectorRemoval(int direction, int connector, bool keep) {
    if (Forgotten()) return;
    ModuleSet toRemove(map->ModuleCount(), false);
    for (const procmap::Module& module : *Modules) {
        if (module.Fits(direction, connector) != keep) toRemove.Add(module);
    }
    if (!toRemove.Empty()) map->RemovalQueue[this].Add(toRemove);
}

void Slot::Forget() {
    Modules.reset();
    ModuleHealth = {};  // the map keeps the room
}

}  // namespace procmap
