#pragma once

namespace procmap {

class Slot;

// Forces or forbids a connector on one layer of the map.
struct BoundaryConstraint {
    enum class ConstraintDirection { Up = 0, Down = 1, Horizontal = 2 };
    enum class ConstraintMode { EnforceConnector = 0, ExcludeConnector = 1 };

    // The layer; negative counts from the top (-1 is the top layer).
    int RelativeY = 0;
    ConstraintDirection Direction = ConstraintDirection::Up;
    ConstraintMode Mode = ConstraintMode::EnforceConnector;
    int Connector = 0;

    // Queues on `slot` the removals this constraint makes on its face in
    // `direction`. A map applies a whole batch with one FinishRemovalQueue,
    // so that propagation runs once instead of once per slot and face.
    void Queue(Slot& slot, int direction) const;
};

}  // namespace procmap
