#pragma once
// The scene side of audio: an AudioSource component plays a clip at its
// object's position through a mixer group; the AudioListener (on the main
// camera) is where the player hears from; the AudioSystem owns the device,
// the clips and the mixers and keeps voices in step with their objects.
//
// Content: {"type": "AudioSource", "clip": "Sounds/Clips/PistolShoot",
//           "output": "Sfx", "loop": false, "volume": 1, "spatial": true, ...}
// where "output" names a mixer asset (Resources/Audio/Mixers/<name>.json)
// optionally followed by "/Group" (its Master when left out).

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_voice.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;           // resource path of a .wav or .ogg
    std::string output;         // "Mixer" or "Mixer/Group"
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;
    float pitch = 1;
    bool spatial = true;        // 3D, faded and panned by distance; false: heard flat
    float minDistance = 1;
    float maxDistance = 50;
    int priority = 0;

    static void Reflect(Fields<AudioSource>& f);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return voice_ && voice_->IsPlaying(); }
    float time() const { return voice_ ? voice_->Time() : 0; }
    // Changes the clip by resource path; stops the current one.
    void SetClip(const std::string& path);
    void SetClip(std::shared_ptr<const AudioClip> c);
    void SetLoop(bool l);
    void SetVolume(float v);
    const std::shared_ptr<const AudioClip>& Clip();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void EnsureVoice();
    void Configure();
    std::unique_ptr<AudioVoice> voice_;
    std::shared_ptr<const AudioClip> clip_;
    bool clipLoaded_ = false;
};

// Where the player hears from; the first enabled one counts.
class AudioListener : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

class AudioSystem : public System {
public:
    explicit AudioSystem(const AudioDeviceOptions& options);
    void Update(float dt) override;
    int Order() const override { return 20; }

    const std::shared_ptr<AudioDevice>& device() const { return device_; }
    // Cached by resource path; null (logged once) when missing or unreadable.
    std::shared_ptr<const AudioClip> LoadClip(const std::string& path);
    // A mixer asset by name, made on first use; null (logged) when there is none.
    std::shared_ptr<AudioMixer> Mixer(const std::string& name);
    // "Mixer" or "Mixer/Group"; null when unknown.
    std::shared_ptr<const AudioMixerGroup> Group(const std::string& output);

    // Enabled listeners report here, so the frame needs no search for them.
    void Track(AudioListener* l) { listeners_.push_back(l); }
    void Untrack(AudioListener* l) { std::erase(listeners_, l); }

private:
    std::vector<AudioListener*> listeners_;
    std::shared_ptr<AudioDevice> device_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::map<std::string, std::shared_ptr<AudioMixer>> mixers_;
};

AudioSystem* InstallAudio(World& world, const AudioDeviceOptions& options);

}  // namespace engine
