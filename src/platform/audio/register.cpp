/*
 * Binds each audio component class to a fixed string, which existing content depends on.
 */
#include "platform/audio/register.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/type_registry.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry::Register<AudioSource>("AudioSource");
    TypeRegistry::Register<AudioListener>("AudioListener");
}

}  // namespace engine
