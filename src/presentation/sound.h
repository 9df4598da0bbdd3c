#pragma once
// One entry of the sound catalogue: a data asset under "Sounds/" that names
// a clip and the audio source template that plays it.
//
//   {"SoundName": "PistolShoot", "Clip": "Sounds/Clips/PistolShoot",
//    "AudioSource": "Prefabs/Audio/Sfx3D", "Loop": false}

#include "platform/scene/resources.h"
#include "platform/scene/type_registry.h"

#include <string>

struct Sound {
    std::string SoundName;  // what code plays it by; several assets may share one
    std::string Clip;       // resource path of the clip
    engine::Ref<engine::Prefab> AudioSource;  // carries the mixer routing, volume and 3D settings
    bool Loop = false;      // for the reader: whoever plays the sound decides

    static void Reflect(engine::Fields<Sound>& f) {
        f("SoundName", &Sound::SoundName)("Clip", &Sound::Clip)("AudioSource", &Sound::AudioSource)("Loop", &Sound::Loop);
    }
};
