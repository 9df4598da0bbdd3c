#pragma once

namespace engine {

// Makes the Animator known to content files by name.
void RegisterAnimationTypes();

}  // namespace engine
