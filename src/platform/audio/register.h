#pragma once

namespace engine {

// Makes AudioSource and AudioListener known to content files by name.
void RegisterAudioTypes();

}  // namespace engine
