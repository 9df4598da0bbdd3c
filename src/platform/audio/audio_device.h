#pragma once
// The sound output: OpenAL Soft, or a null device that plays nothing but
// keeps time (headless runs, tests, or no device could be opened). Voices
// share a fixed number of output slots; when all are busy a new voice takes
// the slot of the least important one (lowest priority, then quietest, then
// oldest). Drive it once per frame with Update(dt).

#include "platform/audio/audio_spatial.h"
#include "platform/math/vec.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

namespace audio_detail {
class AudioBackend;
struct SlotMix;
}  // namespace audio_detail

class AudioVoice;

struct AudioDeviceOptions {
    bool nullDevice = false;  // open no device at all
    int maxVoices = 32;       // voices heard at once
};

class AudioDevice {
public:
    // Falls back to the null device, with an error logged, when no device opens.
    static std::shared_ptr<AudioDevice> Open(const AudioDeviceOptions& options = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsNull() const { return null_; }
    int MaxVoices() const { return static_cast<int>(slots_.size()); }
    // Voices holding a slot: playing or paused.
    int ActiveVoices() const;

    // The camera: where positional voices are heard from.
    void SetListener(Vec3 position, Vec3 forward, Vec3 up = Vec3::Up());
    const AudioListenerFrame& Listener() const { return listener_; }

    // Holds every voice but those set to ignore the pause (menu sounds).
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    // Ends finished voices and pushes volumes, mixer gains and positions to
    // the output. The null device's clock advances by `dt`.
    void Update(float dt);

private:
    friend class AudioVoice;

    struct Slot {
        AudioVoice* owner = nullptr;
        uint64_t serial = 0;      // start order, for stealing the oldest
        float audibility = 0.0f;  // last pushed gain, for stealing the quietest
    };

    AudioDevice(std::unique_ptr<audio_detail::AudioBackend> backend, bool null);

    // Gives the voice a slot and starts its clip there. False when every slot
    // holds a voice of higher priority.
    bool Start(AudioVoice& voice);
    void Release(AudioVoice& voice);
    void ApplyPause(const AudioVoice& voice);

    int ClaimSlot(const AudioVoice& voice);
    void Evict(int slot);
    bool HeldPaused(const AudioVoice& voice) const;
    audio_detail::SlotMix MixOf(const AudioVoice& voice) const;

    std::unique_ptr<audio_detail::AudioBackend> backend_;
    bool null_;
    bool paused_ = false;
    uint64_t nextSerial_ = 0;
    AudioListenerFrame listener_;
    std::vector<Slot> slots_;
};

}  // namespace engine
