/*
 * Registers the agent component under the name "NavMeshAgent" in the type registry.
 */
#include "platform/nav/register.h"

#include "platform/nav/nav_agent.h"
#include "platform/scene/type_registry.h"

namespace engine {

void RegisterNavigationTypes() {
    TypeRegistry::Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
