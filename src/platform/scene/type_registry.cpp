/*
 * Stores component types by content name, for loading, and by C++ type, for NameOf.
 */
#include "platform/scene/type_registry.h"

namespace engine {
namespace {

struct Types {
    std::map<std::string, TypeRegistry::Type> byName;
    std::map<std::type_index, std::string> names;
};

Types& T() {
    // Created on first use, so registration during static initialization finds it ready.
    static Types t;
    return t;
}

}  // namespace

void TypeRegistry::Add(std::type_index id, Type t) {
    // Must come first: the next line moves `t` away.
    T().names[id] = t.name;
    T().byName[t.name] = std::move(t);
}

const TypeRegistry::Type* TypeRegistry::Find(const std::string& name) {
    auto it = T().byName.find(name);
    return it == T().byName.end() ? nullptr : &it->second;
}

std::string TypeRegistry::NameOf(const std::type_info& type) {
    auto it = T().names.find(type);
    return it == T().names.end() ? DemangledName(type) : it->second;
}

}  // namespace engine
