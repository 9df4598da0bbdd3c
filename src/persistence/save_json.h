#pragma once
// How positions and rotations read and write in save documents: objects with
// members "x", "y", "z" (and "w" for a rotation), floats in their shortest
// form. A member that is missing or not a number makes the whole value
// unreadable, so the record keeps what it had.

#include "platform/json/record.h"
#include "platform/math/quat.h"

namespace nlohmann {

template <>
struct adl_serializer<engine::Vec3> {
    template <class BasicJson>
    static void to_json(BasicJson& j, const engine::Vec3& v) {
        using engine::json_detail::ShortestDouble;
        j = BasicJson::object();
        j["x"] = ShortestDouble(v.x);
        j["y"] = ShortestDouble(v.y);
        j["z"] = ShortestDouble(v.z);
    }
    template <class BasicJson>
    static void from_json(const BasicJson& j, engine::Vec3& v) {
        v = {j.at("x").template get<float>(), j.at("y").template get<float>(), j.at("z").template get<float>()};
    }
};

template <>
struct adl_serializer<engine::Quat> {
    template <class BasicJson>
    static void to_json(BasicJson& j, const engine::Quat& q) {
        using engine::json_detail::ShortestDouble;
        j = BasicJson::object();
        j["x"] = ShortestDouble(q.x);
        j["y"] = ShortestDouble(q.y);
        j["z"] = ShortestDouble(q.z);
        j["w"] = ShortestDouble(q.w);
    }
    template <class BasicJson>
    static void from_json(const BasicJson& j, engine::Quat& q) {
        q = {j.at("x").template get<float>(), j.at("y").template get<float>(), j.at("z").template get<float>(),
             j.at("w").template get<float>()};
    }
};

}  // namespace nlohmann
