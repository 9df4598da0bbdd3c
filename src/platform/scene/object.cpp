/*
 * Ends an object's life record and supplies the readable type names used in missing-reference
 * errors.
 */
#include "platform/scene/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

// Remaining handles still read the record, so it is only marked dead here and the last Ref to let
// go deletes it.
Object::~Object() {
    if (life_) {
        life_->alive = false;
        if (life_->handles == 0) delete life_;
    }
}

// Falls back to the raw name when demangling fails.
std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

namespace detail {
void ThrowMissing(const std::type_info& type) {
    throw MissingReference("The object of type '" + DemangledName(type) +
                           "' has been destroyed or was never assigned, but you are still trying to access it.");
}
}  // namespace detail

}  // namespace engine
