#pragma once

namespace engine {

// Makes the on-screen controls known to content files by name.
void RegisterControlsTypes();

}  // namespace engine
