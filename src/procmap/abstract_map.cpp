/*
 * Solves a map by collapsing one slot after another and narrowing what its other slots can hold,
 * stepping back when no module fits. Collapse fills a work area and keeps taking the slot of
 * lowest entropy from it. BeginCollapse pushes a history item that marks where the removals of
 * that collapse start in a shared log, and Undo uses the mark to give the modules back. Log
 * positions are absolute: removalBase is the position of the first entry still held, so an index
 * is a position minus removalBase.
 */
#include "procmap/abstract_map.h"

#include "platform/log/log.h"
#include "procmap/module.h"
#include "procmap/orientations.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace procmap {
namespace {

std::string Describe(Vec3i p) {
    return fmt::format("({}, {}, {})", p.x, p.y, p.z);
}

uint64_t TimeSeed() { return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()); }

}  // namespace

CollapseFailedException::CollapseFailedException(procmap::Slot* slot)
    : std::runtime_error(fmt::format("No module fits the slot at {}.", Describe(slot->Position))), Slot(slot) {}

AbstractMap::AbstractMap(std::optional<uint64_t> seed)
    : Random(seed.value_or(TimeSeed())),
      History(HISTORY_SIZE,
              [this](HistoryItem& item) {
                  item.Slot->Forget();
                  // Gives up the log entries older than this item's first removal; the item's own
                  // entries stay until a later item is passed.
                  ForgetRemovalsBefore(item.FirstRemoval);
              }),
      RemovalQueue([this] { return ModuleSet(moduleCount, false); }),
      InitialModuleHealth(createInitialModuleHealth(ModuleData::Current)),
      moduleCount(static_cast<int>(ModuleData::Current.size())) {
    const int stride = HealthStride();
    // One row per direction and module, where row[k] is 1 if module k may be its neighbour in that
    // direction. With 10 modules and a stride of 16, the row for direction 2 and module 3 starts
    // at (2 * 10 + 3) * 16 = 368.
    supportRows.assign(static_cast<size_t>(6 * moduleCount * stride), 0);
    for (int d = 0; d < 6; ++d) {
        for (const Module& module : ModuleData::Current) {
            uint16_t* row = supportRows.data() + static_cast<size_t>((d * moduleCount + module.Index) * stride);
            module.PossibleNeighbors[d].ForEachIndex([&](int k) { row[k] = 1; });
        }
    }
}

// Counts, for each direction d and module n, how many modules can stand next to n on side d. The
// neighbour sees n from the other side, hence Opposite(d). A count of 0 means nothing fits there,
// and the function throws after logging every such pair.
std::vector<uint16_t> AbstractMap::createInitialModuleHealth(std::span<const Module> modules) {
    const size_t stride = static_cast<size_t>(HealthStride(static_cast<int>(modules.size())));
    std::vector<uint16_t> health(6 * stride, 0);
    for (int d = 0; d < 6; ++d) {
        for (const Module& module : modules) {
            module.PossibleNeighbors[Orientations::Opposite(d)].ForEachIndex([&](int n) { ++health[d * stride + n]; });
        }
    }
    bool unreachable = false;
    for (int d = 0; d < 6; ++d) {
        for (const Module& module : modules) {
            if (health[d * stride + module.Index] != 0) continue;
            engine::log::Error("Module {} cannot be reached from direction {} ({})!", module.Name, d,
                               module.GetFace(d).ToString());
            unreachable = true;
        }
    }
    if (unreachable) throw std::runtime_error("Unreachable module.");
    return health;
}

bool AbstractMap::Collapse(std::span<const Vec3i> targets, std::stop_token stop) {
    RemovalQueue.Clear();
    workArea.Begin();
    for (Vec3i position : targets) {
        Slot* slot = GetSlot(position);
        // Positions without a slot and slots already collapsed are left out, so targets may
        // overlap finished areas.
        if (slot && !slot->Collapsed()) workArea.Add(*slot);
    }
    int failures = 0;
    while (!workArea.Empty()) {
        // Checked between collapses, so a stop request does not cut one short; slots already
        // collapsed stay so.
        if (stop.stop_requested()) throw CollapseStopped();
        Slot& slot = workArea.LowestEntropy();
        try {
            slot.CollapseRandom();
            ++Stats.observations;
        } catch (const CollapseFailedException&) {
            ++Stats.failures;
            // What is still queued belongs to the failed attempt and must not strike modules from
            // the slots that Undo restores.
            RemovalQueue.Clear();
            // A failure beyond the barrier moves the barrier there and goes back 2 steps. Each
            // failure at or below it adds 4, so repeated ones go back 2, 6, then 10 steps.
            if (History.TotalCount() > backtrackBarrier) {
                backtrackBarrier = History.TotalCount();
                backtrackAmount = 2;
            } else {
                backtrackAmount += 4;
            }
            engine::log::Info("{} Backtracking {} steps...", History.Count(), backtrackAmount);
            Undo(backtrackAmount);
            // A limit of 0 or less means no limit. With a limit of 3, the third failure in this
            // call still undoes its steps, then returns false.
            if (FailureLimit > 0 && ++failures >= FailureLimit) {
                engine::log::Error("Map collapse gave up after {} failures with {} slots left.", failures,
                                   workArea.Count());
                return false;
            }
        }
    }
    return true;
}

bool AbstractMap::Collapse(Vec3i start, Vec3i size, std::stop_token stop) {
    std::vector<Vec3i> targets;
    // The max keeps a negative product from becoming a huge size_t. A zero or negative dimension
    // gives no targets, and the solve succeeds at once.
    targets.reserve(static_cast<size_t>(std::max(0, size.x * size.y * size.z)));
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) targets.push_back(start + Vec3i{x, y, z});
        }
    }
    return Collapse(targets, stop);
}

void AbstractMap::Undo(int steps) {
    for (int i = 0; i < steps && History.Any(); ++i) {
        HistoryItem& item = History.Pop();
        // With removalBase 2000 and FirstRemoval 2050 this is index 50. Everything from there to
        // the end belongs to this collapse, because newer ones were undone first.
        const auto first = removals.begin() + (item.FirstRemoval - removalBase);
        for (auto removal = first; removal != removals.end(); ++removal) removal->Slot->AddModules(removal->Modules);
        removals.erase(first, removals.end());
        item.Slot->Module = nullptr;
        NotifySlotCollapseUndone(*item.Slot);
    }
    // With nothing left to undo, the old barrier no longer describes any progress.
    if (!History.Any()) backtrackBarrier = 0;
}

// Must run before the first removal of the collapse is recorded, or Undo would not give that
// removal back.
void AbstractMap::BeginCollapse(Slot& slot) {
    HistoryItem& item = History.Push();
    item.Slot = &slot;
    item.FirstRemoval = removalBase + static_cast<int64_t>(removals.size());
}

void AbstractMap::RecordRemoval(Slot& slot, const ModuleSet& modules) {
    // With no collapse in the history, Undo could not reach the entry.
    if (!History.Any()) return;
    // A solve records a few removals per collapse: start the log at a size that suits.
    if (removals.capacity() == 0) removals.reserve(1024);
    removals.push_back({&slot, modules});
}

// The removals since the latest collapse began. The span looks into the log itself, so recording,
// undoing or dropping entries can invalidate it.
std::span<const Removal> AbstractMap::RemovedModules() const {
    if (!History.Any()) return {};
    return std::span<const Removal>(removals).subspan(static_cast<size_t>(History.Peek().FirstRemoval - removalBase));
}

void AbstractMap::ForgetRemovalsBefore(int64_t position) {
    // Dropped in bulk once they are half the log, so that each is moved once.
    const int64_t forgotten = position - removalBase;
    // With 3000 entries, 1400 forgotten ones stay (2800 < 3000) and 1500 are dropped.
    if (forgotten < 1024 || forgotten * 2 < static_cast<int64_t>(removals.size())) return;
    removals.erase(removals.begin(), removals.begin() + forgotten);
    // Moves along with the erase, so the positions held in history items still lead to the same
    // entries.
    removalBase = position;
}

void AbstractMap::NotifySlotCollapsed(Slot& slot) {
    workArea.Remove(slot);
    BuildQueue.push_back(&slot);
}

void AbstractMap::NotifySlotCollapseUndone(Slot& slot) {
    // Undo may also run while no solve is active, and then there is no work area to return the
    // slot to.
    if (workArea.Active()) workArea.Add(slot);
}

void AbstractMap::FinishRemovalQueue() {
    while (RemovalQueue.Any()) {
        auto [slot, modules] = RemovalQueue.Dequeue();
        // A collapsed slot has its module chosen, so removals still queued for it are discarded.
        if (!slot->Collapsed()) slot->RemoveModules(modules, false);
    }
}

}  // namespace procmap
