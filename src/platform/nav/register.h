#pragma once

namespace engine {

// Makes NavMeshAgent known to content files by name.
void RegisterNavigationTypes();

}  // namespace engine
