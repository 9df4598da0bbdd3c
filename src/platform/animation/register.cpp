/*
 * Registers Animator under the type name that content files use.
 */
#include "platform/animation/register.h"

#include "platform/animation/animator.h"
#include "platform/scene/type_registry.h"

namespace engine {

void RegisterAnimationTypes() { TypeRegistry::Register<Animator>("Animator"); }

}  // namespace engine
