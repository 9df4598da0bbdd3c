// Plays nothing, but keeps each slot's clock from the advanced time so that
// headless runs see sounds start, loop and end exactly as the game expects.

#include "platform/audio/audio_backend.h"

#include <cmath>
#include <vector>

namespace engine::audio_detail {
namespace {

class NullBackend final : public AudioBackend {
public:
    explicit NullBackend(int slots) : slots_(static_cast<size_t>(slots)) {}

    int SlotCount() const override { return static_cast<int>(slots_.size()); }

    // Replaces the whole slot, so a replay begins at time 0 with finished cleared. Only the clip's
    // length is kept, as nothing is rendered; gain and position have no use here.
    void Start(int slot, const std::shared_ptr<const AudioClip>& clip, const SlotMix& mix, bool paused) override {
        slots_[Index(slot)] = Slot{clip->Length(), 0.0f, mix.pitch, mix.loop, paused, false};
    }

    // Leaves the clock alone, so a new pitch affects only later ticks.
    void Mix(int slot, const SlotMix& mix) override {
        Slot& s = slots_[Index(slot)];
        s.pitch = mix.pitch;
        s.loop = mix.loop;
    }

    void SetPaused(int slot, bool paused) override { slots_[Index(slot)].paused = paused; }

    void Stop(int slot) override { slots_[Index(slot)] = Slot{}; }

    void Tick(float dt) override {
        for (Slot& s : slots_) {
            // A stopped slot has length 0 and is skipped here, which also keeps a zero divisor out
            // of fmod.
            if (s.paused || s.finished || s.length <= 0.0f) continue;
            // Pitch scales the clock: 0.5 s at pitch 2 advances the clip by 1 s.
            s.time += dt * s.pitch;
            if (s.time < s.length) continue;
            if (s.loop) {
                // One long step may span several loops, so the remainder is taken: time 1.0 in a
                // 0.4 s clip becomes 0.2.
                s.time = std::fmod(s.time, s.length);
            } else {
                s.time = 0.0f;
                // Stays set until Start or Stop replaces the slot, so repeated polls agree.
                s.finished = true;
            }
        }
    }

    SlotState Poll(int slot) override {
        const Slot& s = slots_[Index(slot)];
        return {s.finished, s.time};
    }

private:
    struct Slot {
        float length = 0.0f;  // 0: idle
        float time = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool finished = false;
    };

    static size_t Index(int slot) { return static_cast<size_t>(slot); }

    std::vector<Slot> slots_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullBackend(int slots) { return std::make_unique<NullBackend>(slots); }

}  // namespace engine::audio_detail
