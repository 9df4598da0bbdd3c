/*
 * Teaches the scene's field codec about boundary constraints: two tables pair enum values with
 * their text, and the codec specialisation declares the reader that takes a whole constraint from
 * JSON.
 */
#pragma once
// How a scene file writes a map's boundary constraints:
//   {"RelativeY": -1, "Direction": "Up", "Mode": "EnforceConnector", "Connector": 0}

#include "platform/scene/field_codec.h"
#include "procmap/boundary_constraint.h"

namespace engine {

template <>
struct EnumNames<procmap::BoundaryConstraint::ConstraintDirection> {
    using D = procmap::BoundaryConstraint::ConstraintDirection;
    static constexpr std::pair<D, const char*> values[] = {
        {D::Up, "Up"}, {D::Down, "Down"}, {D::Horizontal, "Horizontal"}};
};

template <>
struct EnumNames<procmap::BoundaryConstraint::ConstraintMode> {
    using M = procmap::BoundaryConstraint::ConstraintMode;
    static constexpr std::pair<M, const char*> values[] = {
        {M::EnforceConnector, "EnforceConnector"}, {M::ExcludeConnector, "ExcludeConnector"}};
};

template <>
struct FieldCodec<procmap::BoundaryConstraint> {
    // Fills `c` in place and returns nothing; what goes wrong is reported to `ctx`.
    static void Read(procmap::BoundaryConstraint& c, const Json& j, LoadContext& ctx);
};

}  // namespace engine
