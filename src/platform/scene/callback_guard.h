#pragma once
// The one boundary between the engine and game code. Whatever a callback
// throws (a MissingReference from an absent handle, any other exception, or
// something that is no exception at all) is logged on the error channel as
// "<owner>.<callback>: <message>" and the frame goes on with the next
// callback: a fault in one component never stops the game. Every place that
// calls game code (component callbacks, routines and their conditions,
// tweens, UI handlers, trigger callbacks) goes through here.

#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Component;

// Logs a failure caught at a callback boundary.
void LogCallbackError(std::string_view owner, std::string_view callback, std::exception_ptr error) noexcept;

// The owner as it reads in the log: the component's type, or "?".
std::string CallbackOwner(const Component* component);
inline std::string CallbackOwner(std::string_view name) { return std::string(name); }

// Runs `call`; false when it threw, which is then logged. The owner's name
// is only worked out for the log, never on the way through.
template <class Owner, class Call>
bool GuardCallback(const Owner& owner, std::string_view callback, Call&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        LogCallbackError(CallbackOwner(owner), callback, std::current_exception());
        return false;
    }
}

}  // namespace engine
