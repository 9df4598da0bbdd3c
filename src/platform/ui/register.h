#pragma once

namespace engine {

// Makes the UI components known to content files by name.
void RegisterUiTypes();

}  // namespace engine
