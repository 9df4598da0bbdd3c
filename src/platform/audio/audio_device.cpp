/*
 * Shares the backend's fixed slots among voices. A slot points to its owner and the owner holds
 * the slot's index; Start and Evict change both sides together, and the other methods rely on the
 * two agreeing. Update moves the clock, frees the slots of finished voices and pushes a fresh mix
 * to the rest, while pause changes go to the backend as they happen through ApplyPause.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_voice.h"
#include "platform/log/log.h"

#include <algorithm>
#include <tuple>

namespace engine {

std::shared_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceOptions& options) {
    int slots = std::max(options.maxVoices, 1);
    std::unique_ptr<audio_detail::AudioBackend> backend;
    if (!options.nullDevice) backend = audio_detail::OpenOpenAlBackend(slots);
    // Taken before the fallback fills `backend`; true both when the null device was asked for and
    // when opening failed.
    bool null = backend == nullptr;
    if (null) backend = audio_detail::MakeNullBackend(slots);
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(backend), null));
}

// backend_ is declared before slots_ and so is initialised first. The slot count must come from
// the member, as the parameter has been moved from by then.
AudioDevice::AudioDevice(std::unique_ptr<audio_detail::AudioBackend> backend, bool null)
    : backend_(std::move(backend)), null_(null), slots_(static_cast<size_t>(backend_->SlotCount())) {}

// Voices hold the device, so no slot has an owner by now.
AudioDevice::~AudioDevice() = default;

int AudioDevice::ActiveVoices() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.owner; }));
}

void AudioDevice::SetListener(Vec3 position, Vec3 forward, Vec3 up) { listener_.Set(position, forward, up); }

void AudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Stored before the loop because HeldPaused, called through ApplyPause, reads it.
    paused_ = paused;
    for (const Slot& s : slots_) {
        if (s.owner) ApplyPause(*s.owner);
    }
}

void AudioDevice::Update(float dt) {
    backend_->Tick(dt > 0.0f ? dt : 0.0f);  // a clock never runs backwards (nor on NaN)
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.owner) continue;
        int slot = static_cast<int>(i);
        audio_detail::SlotState state = backend_->Poll(slot);
        if (state.finished) {
            Evict(slot);
            continue;
        }
        s.owner->time_ = state.time;
        audio_detail::SlotMix mix = MixOf(*s.owner);
        // A voice paused on its own ranks as silent, so it is taken before an audible one of equal
        // priority. A pause of the whole device does not change the ranking.
        s.audibility = s.owner->paused_ ? 0.0f : mix.gain;
        backend_->Mix(slot, mix);
    }
}

bool AudioDevice::Start(AudioVoice& voice) {
    // A voice that still holds a slot restarts in it, with a new serial that makes it the
    // youngest.
    int slot = voice.slot_ >= 0 ? voice.slot_ : ClaimSlot(voice);
    if (slot < 0) return false;
    audio_detail::SlotMix mix = MixOf(voice);
    slots_[static_cast<size_t>(slot)] = Slot{&voice, nextSerial_++, mix.gain};
    voice.slot_ = slot;
    // Cleared before HeldPaused is asked, so a restart ends the voice's own pause and only the
    // device's pause can still hold it.
    voice.paused_ = false;
    voice.time_ = 0.0f;
    backend_->Start(slot, voice.clip_, mix, HeldPaused(voice));
    return true;
}

void AudioDevice::Release(AudioVoice& voice) {
    if (voice.slot_ >= 0) Evict(voice.slot_);
}

void AudioDevice::ApplyPause(const AudioVoice& voice) {
    if (voice.slot_ >= 0) backend_->SetPaused(voice.slot_, HeldPaused(voice));
}

int AudioDevice::ClaimSlot(const AudioVoice& voice) {
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.owner; });
    if (free != slots_.end()) return static_cast<int>(free - slots_.begin());

    // Compared left to right, lowest first. With (priority, gain) of (1, 0.3), (1, 0.1) and (2,
    // 0.0), the second is the victim: the silent voice is spared by its higher priority. Serials
    // are unique, so there are no ties.
    auto rank = [](const Slot& s) { return std::make_tuple(s.owner->priority_, s.audibility, s.serial); };
    auto victim = std::min_element(slots_.begin(), slots_.end(),
                                   [&](const Slot& a, const Slot& b) { return rank(a) < rank(b); });
    // Equal priority is enough to take the slot; only a strictly higher one refuses the newcomer.
    if (victim->owner->priority_ > voice.priority_) return -1;
    int slot = static_cast<int>(victim - slots_.begin());
    Evict(slot);
    return slot;
}

// The slot must have an owner. The voice is reset before the slot is cleared, since the slot holds
// the pointer to it.
void AudioDevice::Evict(int slot) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    backend_->Stop(slot);
    s.owner->slot_ = -1;
    s.owner->paused_ = false;
    s.owner->time_ = 0.0f;
    s = Slot{};
}

bool AudioDevice::HeldPaused(const AudioVoice& voice) const {
    return voice.paused_ || (paused_ && !voice.ignorePause_);
}

audio_detail::SlotMix AudioDevice::MixOf(const AudioVoice& voice) const {
    audio_detail::SlotMix mix;
    mix.gain = voice.Gain();
    mix.pitch = voice.pitch_;
    mix.loop = voice.loop_;
    mix.spatial = voice.spatial_;
    if (voice.spatial_) {
        mix.position = listener_.ToLocal(voice.position_);
        // The position is already relative to the listener, so its length is the distance. Voices
        // that are not spatial skip this and keep their plain gain.
        mix.gain *= DistanceGain(voice.rolloff_, mix.position.Length(), voice.minDistance_, voice.maxDistance_);
    }
    return mix;
}

}  // namespace engine
