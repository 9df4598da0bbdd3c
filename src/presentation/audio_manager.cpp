/*
 * Plays catalogue sounds on objects borrowed from the default pool and turns stored volumes into
 * mixer levels. A lookup by name walks the catalogue, and each match spawns its template, takes
 * the clip and starts; the object goes back to the pool by timer or through StopMusic. Volumes
 * arrive through the hook that Awake places in Settings or by direct calls to the setters, and
 * both ways end in SetMasterOf. PoolManager must be awake before the first sound, because it makes
 * its pools there.
 */
#include "presentation/audio_manager.h"

#include "persistence/settings.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"
#include "pools/pool_manager.h"

#include <algorithm>
#include <cmath>

using engine::AudioSource;
using engine::Ref;
using engine::Vec3;

void AudioManager::Awake() {
    // The settings apply the stored volumes through us once they are loaded.
    Settings::ApplyVolumes = [self = Ref<AudioManager>(this)] {
        // The hook stays in Settings and can outlive this manager, so it holds a Ref and checks it
        // on each call.
        if (!self) return;
        self->SetSoundMixersVolume(Settings::Setting_SoundVolume.Value());
        self->SetMusicMixerVolume(Settings::Setting_MusicVolume.Value());
    };
}

const std::vector<Sound>& AudioManager::AllSounds() {
    if (soundsLoaded) return allSounds;
    // Set before the reading starts, so the assets are listed once even if none of them loads; a
    // file that fails is not tried again.
    soundsLoaded = true;
    for (const std::string& path : engine::Resources::List("Sounds/", ".json")) {
        auto json = engine::Resources::LoadJson(path);
        if (!json) continue;
        Sound sound;
        engine::LoadContext ctx(path, nullptr);
        engine::FieldCodec<Sound>::Read(sound, *json, ctx);
        if (sound.SoundName.empty()) {
            engine::log::Error("[AUDIO] > {} has no SoundName", path);
            continue;
        }
        allSounds.push_back(std::move(sound));
    }
    return allSounds;
}

Ref<AudioSource> AudioManager::PlaySound(const std::string& _name, Vec3 soundPosition, float timeToDestroy, bool loop,
                                         engine::Transform*) {
    Ref<AudioSource> last;
    for (const Sound& sound : AllSounds()) {
        if (sound.SoundName == _name) last = PlaySound(sound, soundPosition, timeToDestroy, loop);
    }
    return last;
}

Ref<AudioSource> AudioManager::PlaySound(const Sound& sound, Vec3 soundPosition, float timeToDestroy, bool loop,
                                         engine::Transform*) {
    Pool& pool = *PoolManager::Instance()->PoolDefault;
    engine::GameObject* go = pool.Spawn(sound.AudioSource, soundPosition, engine::Quat::Identity());
    if (!go) return nullptr;  // no template: reported when the catalogue was read
    auto* source = go->GetComponent<AudioSource>();
    if (!source) {
        engine::log::Error("[AUDIO] > {}: template '{}' has no AudioSource", sound.SoundName,
                           sound.AudioSource->path());
        // The spawn has already activated the object, and the pool counts active objects as taken,
        // so it must be handed back here.
        pool.Release(go);
        return nullptr;
    }
    // A reused instance still carries the clip and loop flag of its last sound, so both are set
    // before Play.
    source->SetClip(sound.Clip);
    source->SetLoop(loop);
    source->SetEnabled(true);
    source->Play();
    if (timeToDestroy != 0) pool.Release(go, timeToDestroy);
    return source;
}

void AudioManager::StopMusic(const Ref<AudioSource>& soundObject) {
    if (!soundObject) return;
    soundObject->Stop();
    // The source is stopped even when there is no pool manager; only the return to the pool is
    // skipped.
    if (auto pools = PoolManager::Instance()) pools->PoolDefault->Release(&soundObject->gameObject());
}

float AudioManager::MixerDecibels(float vol) {
    // std::clamp would let NaN through, since every comparison with it is false, so it is turned
    // into volume 0 first.
    if (std::isnan(vol)) vol = 0;
    // Volume 0.5 gives -50 + 25 = -25 dB and 1 gives 0 dB; 3 is clamped to 1 and also gives 0 dB.
    return -50.0f + 50.0f * std::clamp(vol, 0.0f, 1.0f);
}

void AudioManager::SetMusicMixerVolume(float vol) { SetMasterOf(MusicMixer, vol); }

void AudioManager::SetSoundMixersVolume(float vol) {
    for (const std::string& mixer : SoundMixers) SetMasterOf(mixer, vol);
}

void AudioManager::SetMasterOf(const std::string& mixer, float vol) {
    auto* audio = world().GetSystem<engine::AudioSystem>();
    if (!audio) {
        engine::log::Error("[AUDIO] > no audio system for mixer '{}'", mixer);
        return;
    }
    // An unknown mixer is reported by the audio system.
    if (auto m = audio->Mixer(mixer)) m->SetFloat("Master", MixerDecibels(vol));
}

void AudioManager::Update() {
    const engine::Input& input = engine::Input::Main();
    const Vec3 above{0, 100, 0};
    if (input.GetKeyDown(engine::Key::Digit1)) PlaySound("Sound1", above, 2, false);
    if (input.GetKeyDown(engine::Key::Digit2)) PlaySound("Sound2", above, 2, false);
    // Time 0 sets no release timer; the handle is kept so that key 4 can stop the loop.
    if (input.GetKeyDown(engine::Key::Digit3)) music = PlayMusic("Sound2", above, 0);
    if (input.GetKeyDown(engine::Key::Digit4)) StopMusic(music);
}
