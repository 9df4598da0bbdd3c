#pragma once
// Events that carry a value (a slider's new value, a toggle's state): the
// engine's events with one argument.

#include "platform/scene/event.h"

namespace engine {

template <class T>
using ValueEvent = EventOf<T>;

}  // namespace engine
