/*
 * Hands the slot the connector and the mode, reduced to a yes-or-no flag.
 */
#include "procmap/boundary_constraint.h"

#include "procmap/slot.h"

namespace procmap {

void BoundaryConstraint::Queue(Slot& slot, int direction) const {
    slot.QueueConnectorRemoval(direction, Connector, Mode == ConstraintMode::EnforceConnector);
}

}  // namespace procmap
