#pragma once
// One playing sound: a clip with its volume, pitch, loop, mixer routing and
// 3D settings. Voices are cheap: they hold an output slot only while playing
// or paused, so the game can keep a pool of them and replay freely. Setting
// changes reach the output on the device's next Update.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_spatial.h"
#include "platform/math/vec.h"

#include <memory>

namespace engine {

class AudioDevice;

class AudioVoice {
public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 10.0f;
    static constexpr float kMinDistance = 0.01f;

    explicit AudioVoice(std::shared_ptr<AudioDevice> device);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Changing the clip stops the voice.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

    // Where the voice is mixed; none plays it at its own volume only.
    void SetOutput(std::shared_ptr<const AudioMixerGroup> group) { output_ = std::move(group); }
    const std::shared_ptr<const AudioMixerGroup>& Output() const { return output_; }

    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    // Linear, clamped to [0, 1].
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Playback speed; clamped to [kMinPitch, kMaxPitch].
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    // Higher priorities keep their slot when voices run short.
    void SetPriority(int priority) { priority_ = priority; }
    int Priority() const { return priority_; }
    // Keeps playing through the device's global pause.
    void SetIgnorePause(bool ignore);
    bool IgnoresPause() const { return ignorePause_; }

    // Spatial voices are placed in the world and fade with distance; the rest
    // play flat, the same in both ears wherever the listener is.
    void SetSpatial(bool spatial) { spatial_ = spatial; }
    bool Spatial() const { return spatial_; }
    void SetPosition(Vec3 position) { position_ = position; }
    Vec3 Position() const { return position_; }
    // Full volume within `min`; how it fades beyond is the rolloff's.
    void SetDistances(float min, float max);
    float MinDistance() const { return minDistance_; }
    float MaxDistance() const { return maxDistance_; }
    void SetRolloff(Rolloff rolloff) { rolloff_ = rolloff; }
    Rolloff GetRolloff() const { return rolloff_; }

    // From the start, also when already playing. Without a clip, logs an error.
    void Play();
    void Stop();
    void Pause();
    // Continues a paused voice where it was.
    void Resume();

    // Started and not yet stopped, ended, stolen or paused. An end is noticed
    // by the device's Update, on either device. The global pause holds a
    // voice without ending its play.
    bool IsPlaying() const { return slot_ >= 0 && !paused_; }
    bool IsPaused() const { return slot_ >= 0 && paused_; }
    // Seconds into the clip, as of the device's last update; 0 when stopped.
    float Time() const { return time_; }
    // Volume times the mixer chain's gain, before distance.
    float Gain() const;

private:
    friend class AudioDevice;

    std::shared_ptr<AudioDevice> device_;
    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<const AudioMixerGroup> output_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    int priority_ = 0;
    bool ignorePause_ = false;
    bool spatial_ = false;
    Vec3 position_;
    // Inverse rolloff sounds natural for gunfire and steps; 50 m keeps far
    // fights faint rather than gone.
    float minDistance_ = 1.0f;
    float maxDistance_ = 50.0f;
    Rolloff rolloff_ = Rolloff::Inverse;

    int slot_ = -1;
    bool paused_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
