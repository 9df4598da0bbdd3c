#pragma once
// The solver: wave function collapse over ModuleData::Current with support
// counting, lowest-entropy picks, weighted random choice and bounded
// backtracking over an undo history. Concrete maps say where slots live.
// Single-threaded: one thread at a time owns a map and its slots.

#include "procmap/boundary_constraint.h"
#include "procmap/geometry.h"
#include "procmap/module_set.h"
#include "procmap/queue_dictionary.h"
#include "procmap/ring_buffer.h"
#include "procmap/slot.h"
#include "procmap/work_area.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <vector>

namespace procmap {

class Module;

// What one removal took from one slot.
struct Removal {
    procmap::Slot* Slot;
    ModuleSet Modules;
};

// One collapse, so that it can be undone: its slot, and where the removals it
// caused begin in the map's removal log.
struct HistoryItem {
    procmap::Slot* Slot = nullptr;
    int64_t FirstRemoval = 0;

    void Clear() { *this = {}; }
};

// A run was asked to stop (its thread is shutting down) between two picks;
// the map is consistent, with the run's remaining slots still undecided.
class CollapseStopped : public std::runtime_error {
public:
    CollapseStopped() : std::runtime_error("Map collapse stopped.") {}
};

// A slot ran out of candidates.
class CollapseFailedException : public std::runtime_error {
public:
    explicit CollapseFailedException(procmap::Slot* slot);
    procmap::Slot* Slot;
};

class AbstractMap {
public:
    static constexpr float BLOCK_SIZE = 2.0f;
    static constexpr int HISTORY_SIZE = 3000;

    // Computes the initial health from ModuleData::Current and throws
    // std::runtime_error("Unreachable module.") when a module cannot be reached
    // from some direction. Without a seed the random source is time-seeded.
    explicit AbstractMap(std::optional<uint64_t> seed = std::nullopt);
    virtual ~AbstractMap() = default;
    AbstractMap(const AbstractMap&) = delete;
    AbstractMap& operator=(const AbstractMap&) = delete;

    std::mt19937_64 Random;
    // Overflow forgets the slot of the dropped collapse.
    RingBuffer<HistoryItem> History;
    // Removals waiting per slot during propagation.
    QueueDictionary<Slot*, ModuleSet> RemovalQueue;
    WorkArea workArea;
    // Slots collapsed (or collapsed again) since the builder last looked.
    std::deque<Slot*> BuildQueue;
    // History total at the first failure of the current backtracking series.
    int64_t backtrackBarrier = 0;
    // Steps undone at the last failure.
    int backtrackAmount = 0;
    // Health of a slot that has every module as a candidate, laid out as
    // Slot::ModuleHealth is.
    std::vector<uint16_t> InitialModuleHealth;
    // Failures one run may meet before it gives up, so that an unsolvable
    // problem cannot hang its thread; 0 for no limit.
    int FailureLimit = 100000;

    // Counts over the map's life, for benchmarks and diagnostics.
    struct Statistics {
        int64_t observations = 0;
        int64_t failures = 0;
    };
    Statistics Stats;

    virtual Slot* GetSlot(Vec3i position) = 0;
    virtual std::vector<Slot*> GetAllSlots() = 0;
    virtual void ApplyBoundaryConstraints(std::span<const BoundaryConstraint> constraints) = 0;

    // Collapses every listed position, backtracking on failures. False when the
    // run gave up at FailureLimit (logged). Throws CollapseStopped once `stop`
    // is requested, so that a worker can quit in the middle of a long run.
    bool Collapse(std::span<const Vec3i> targets, std::stop_token stop = {});
    // The positions start + (x, y, z) inside `size`, x outermost, z innermost.
    bool Collapse(Vec3i start, Vec3i size, std::stop_token stop = {});
    void Undo(int steps);

    // Opens the history item of a collapse of `slot`.
    void BeginCollapse(Slot& slot);
    // Logs what a removal took, under the newest history item if there is one.
    void RecordRemoval(Slot& slot, const ModuleSet& modules);
    // What the newest collapse removed, in the order it happened (a slot may
    // appear more than once); empty without history. Valid until the next removal.
    std::span<const Removal> RemovedModules() const;

    void NotifySlotCollapsed(Slot& slot);
    void NotifySlotCollapseUndone(Slot& slot);
    void FinishRemovalQueue();

    static std::vector<uint16_t> createInitialModuleHealth(std::span<const Module> modules);
    // The counts one slot keeps: six rows.
    size_t HealthSize() const { return InitialModuleHealth.size(); }
    int ModuleCount() const { return moduleCount; }

    // A health row (one direction's counts) holds a count per module, padded
    // to whole blocks of HealthLanes so that rows add a block at a time.
    static constexpr int HealthLanes = 8;
    static constexpr int HealthStride(int moduleCount) { return (moduleCount + HealthLanes - 1) / HealthLanes * HealthLanes; }
    int HealthStride() const { return HealthStride(moduleCount); }
    // What module m gives the health row of its neighbour in direction d: 1
    // for each module it allows there.
    const uint16_t* SupportRow(int d, int m) const {
        return supportRows.data() + static_cast<size_t>((d * moduleCount + m) * HealthStride());
    }

private:
    // Removals of collapses forgotten before `position` need no undoing.
    void ForgetRemovalsBefore(int64_t position);

    // The removals of every collapse in the history, oldest first, in one
    // log rather than a list per collapse, so that collapsing allocates
    // nothing once the log has grown. removals[i] is at position removalBase + i.
    std::vector<Removal> removals;
    int64_t removalBase = 0;
    int moduleCount;
    std::vector<uint16_t> supportRows;
};

}  // namespace procmap
