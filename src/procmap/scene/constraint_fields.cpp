/*
 * Reads a boundary constraint from a JSON object, handing each key's value to the codec of the
 * matching field and reporting anything else through the load context.
 */
#include "procmap/scene/constraint_fields.h"

namespace engine {

void FieldCodec<procmap::BoundaryConstraint>::Read(procmap::BoundaryConstraint& c, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a constraint {RelativeY, Direction, Mode, Connector}");
        return;
    }
    // Only keys that are present are read, so a missing one leaves the field's earlier value.
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto scope = ctx.Enter(it.key());
        if (it.key() == "RelativeY") FieldCodec<int>::Read(c.RelativeY, it.value(), ctx);
        else if (it.key() == "Direction") FieldCodec<decltype(c.Direction)>::Read(c.Direction, it.value(), ctx);
        else if (it.key() == "Mode") FieldCodec<decltype(c.Mode)>::Read(c.Mode, it.value(), ctx);
        else if (it.key() == "Connector") FieldCodec<int>::Read(c.Connector, it.value(), ctx);
        else ctx.Fail("unknown field '" + it.key() + "'");
    }
}

}  // namespace engine
