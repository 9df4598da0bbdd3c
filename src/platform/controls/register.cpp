/*
 * Binds the two control classes to the name strings under which the type registry holds them.
 */
#include "platform/controls/register.h"

#include "platform/controls/drag_pad.h"
#include "platform/controls/floating_joystick.h"
#include "platform/scene/type_registry.h"

namespace engine {

void RegisterControlsTypes() {
    TypeRegistry::Register<FloatingJoystick>("FloatingJoystick");
    TypeRegistry::Register<DragPad>("DragPad");
}

}  // namespace engine
