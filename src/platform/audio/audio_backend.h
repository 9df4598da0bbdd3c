#pragma once
// What AudioDevice needs from an output: a fixed set of source slots that
// play clips. Voice bookkeeping (limits, stealing, pause, gains) lives in
// AudioDevice, so the OpenAL output and the null one behave the same to the
// game; only the clock differs (OpenAL's own, or the advanced time).

#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"

#include <memory>

namespace engine::audio_detail {

// A slot's settings, pushed on start and on every device update.
struct SlotMix {
    float gain = 1.0f;  // everything included: volume, mixer chain, distance
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;
    Vec3 position;  // listener space (x right, y up, z ahead); used when spatial
};

struct SlotState {
    bool finished = false;  // came to its end (never, while looping)
    float time = 0.0f;      // seconds into the clip
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual int SlotCount() const = 0;
    // Plays `clip` from its start on `slot`, held paused when `paused`.
    virtual void Start(int slot, const std::shared_ptr<const AudioClip>& clip, const SlotMix& mix, bool paused) = 0;
    virtual void Mix(int slot, const SlotMix& mix) = 0;
    virtual void SetPaused(int slot, bool paused) = 0;
    // Silences the slot and lets go of its clip.
    virtual void Stop(int slot) = 0;
    // Once per device update, before the slots are polled.
    virtual void Tick(float dt) = 0;
    virtual SlotState Poll(int slot) = 0;
};

std::unique_ptr<AudioBackend> MakeNullBackend(int slots);
// Null, with an error logged, when no device or context can be opened.
std::unique_ptr<AudioBackend> OpenOpenAlBackend(int slots);

}  // namespace engine::audio_detail
