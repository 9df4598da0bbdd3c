#pragma once
// Plays the sound catalogue by name at a world position, through sources
// taken from the default pool, and sets the music and sound mixers' volumes.

#include "core/component_singleton.h"
#include "platform/audio/audio_source.h"
#include "platform/math/vec.h"
#include "presentation/sound.h"

#include <string>
#include <vector>

class AudioManager : public ComponentSingleton<AudioManager> {
public:
    // Mixer assets by name ("Resources/Audio/Mixers/<name>.json").
    std::string MusicMixer = "Music";
    std::vector<std::string> SoundMixers = {"Sfx", "Ui"};

    static void Reflect(engine::Fields<AudioManager>& f) {
        f("MusicMixer", &AudioManager::MusicMixer)("SoundMixers", &AudioManager::SoundMixers);
    }

    // Every Sound asset under "Sounds/", read on first use and kept.
    const std::vector<Sound>& AllSounds();

    // Plays every catalogue sound of that name; returns the source of the last
    // one, absent when the name has none. With `timeToDestroy` 0 the source
    // keeps its pooled object until StopMusic. The parent is not used: every
    // sound plays from the pool.
    engine::Ref<engine::AudioSource> PlaySound(const std::string& _name, engine::Vec3 soundPosition,
                                               float timeToDestroy, bool loop = false,
                                               engine::Transform* _parent = nullptr);
    engine::Ref<engine::AudioSource> PlaySound(const Sound& sound, engine::Vec3 soundPosition, float timeToDestroy,
                                               bool loop = false, engine::Transform* parent = nullptr);
    // Looping; the caller holds the handle to stop it.
    engine::Ref<engine::AudioSource> PlayMusic(const std::string& _name, engine::Vec3 soundPosition,
                                               float timeToDestroy) {
        return PlaySound(_name, soundPosition, timeToDestroy, true);
    }
    // Stops the source and frees its pooled object now; an absent source is ignored.
    void StopMusic(const engine::Ref<engine::AudioSource>& soundObject);

    void SetMusicMixerVolume(float vol);
    void SetSoundMixersVolume(float vol);
    // The mixers' "Master" for a volume: -50 + 50 v dB with v clamped to [0, 1],
    // so the lowest volume is quiet, not silent.
    static float MixerDecibels(float vol);

    // Clips load on their first play, so there is nothing to do ahead.
    void PreloadAudio() {}

    // The handle of the test keys' music.
    engine::Ref<engine::AudioSource> music;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetMasterOf(const std::string& mixer, float vol);

    std::vector<Sound> allSounds;
    bool soundsLoaded = false;
};
