/*
 * Registers the touch control components under fixed names in the type registry.
 */
#include "platform/controls/controls.h"

#include "platform/scene/type_registry.h"

namespace engine {

void RegisterControlsTypes() {
    TypeRegistry::Register<FloatingJoystick>("FloatingJoystick");
    TypeRegistry::Register<DragPad>("DragPad");
}

}  // namespace engine
