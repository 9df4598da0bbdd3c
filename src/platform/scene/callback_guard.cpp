#include "platform/scene/callback_guard.h"

#include "platform/log/log.h"
#include "platform/scene/component.h"

namespace engine {
namespace {

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {  // MissingReference among them
        return e.what();
    } catch (const char* text) {
        return text ? text : "null text thrown";
    } catch (const std::string& text) {
        return text;
    } catch (...) {
        return "unknown error (not an exception)";
    }
}

}  // namespace

void LogCallbackError(std::string_view owner, std::string_view callback, std::exception_ptr error) noexcept {
    try {
        log::Error("{}.{}: {}", owner, callback, Describe(error));
    } catch (...) {
        // Out of memory while logging: losing the line beats stopping the game.
    }
}

std::string CallbackOwner(const Component* component) { return component ? component->TypeName() : "?"; }

}  // namespace engine
