#include "procmap/slot.h"

#include "platform/log/log.h"
#include "procmap/abstract_map.h"
#include "procmap/module.h"
#include "procmap/orientations.h"

namespace procmap {

Slot::Slot(Vec3i position, AbstractMap* map)
    : Position(position), Modules(ModuleSet(map->ModuleCount(), true)), ModuleHealth(map->CopyInitialModuleHealth()),
      map(map) {}

Slot::Slot(Vec3i position, AbstractMap* map, const Slot& prototype)
    : Position(position), Modules(prototype.Modules), ModuleHealth(prototype.ModuleHealth), map(map) {}

uint16_t* Slot::Health(int direction) { return ModuleHealth.data() + direction * map->ModuleCount(); }

Slot* Slot::GetNeighbor(int direction) const {
    return map->GetSlot(Position + Orientations::Direction[direction]);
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
    map->History.Push().Slot = this;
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

void Slot::RemoveModules(const ModuleSet& modulesToRemove, bool recursive) {
    if (Forgotten()) return;
    ModuleSet toRemove(modulesToRemove);
    toRemove.Intersect(*Modules);
    if (map->History.Any()) map->History.Peek().RemovedModules.push_back({this, toRemove});

    Slot* neighbors[6];
    LiveNeighbors(neighbors);
    const int count = map->ModuleCount();
    for (int d = 0; d < 6; ++d) {
        Slot* neighbor = neighbors[d];
        if (!neighbor) continue;
        uint16_t* health = neighbor->Health(Orientations::Opposite(d));
        const ModuleSet& candidates = *neighbor->Modules;
        // Collected per neighbour so the queue is looked up once.
        ModuleSet unsupported(count, false);
        bool any = false;
        toRemove.ForEachIndex([&](int m) {
            for (int k : ModuleData::Current[m].PossibleNeighborsArray[d]) {
                if (health[k] == 1 && candidates.Contains(k)) {
                    unsupported.Add(k);
                    any = true;
                }
                --health[k];
            }
        });
        if (any) map->RemovalQueue[neighbor].Add(unsupported);
    }

    Modules->Remove(toRemove);
    map->workArea.Touch(*this);
    if (Modules->Empty()) throw CollapseFailedException(this);
    if (recursive) map->FinishRemovalQueue();
}

void Slot::AddModules(const ModuleSet& modulesToAdd) {
    if (Forgotten()) return;
    Slot* neighbors[6];
    LiveNeighbors(neighbors);
    bool added = false;
    modulesToAdd.ForEachIndex([&](int m) {
        if (Modules->Contains(m) || (Module && Module->Index == m)) return;
        const procmap::Module& module = ModuleData::Current[m];
        for (int d = 0; d < 6; ++d) {
            if (!neighbors[d]) continue;
            uint16_t* health = neighbors[d]->Health(Orientations::Opposite(d));
            for (int k : module.PossibleNeighborsArray[d]) ++health[k];
        }
        Modules->Add(m);
        added = true;
    });
    if (!added) return;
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
    ModuleHealth = {};
}

}  // namespace procmap
