/*
 * Keeps a voice's settings within usable ranges and hands play, stop and pause requests to the
 * shared device. Most setters only store a value, while pause changes are passed to the device at
 * once.
 */
#include "platform/audio/audio_voice.h"

#include "platform/audio/audio_device.h"
#include "platform/log/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioVoice::AudioVoice(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioVoice::~AudioVoice() { Stop(); }

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioVoice::SetVolume(float volume) {
    // std::clamp would let a NaN through, so non-finite input is dropped and the old volume stays.
    if (std::isfinite(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioVoice::SetPitch(float pitch) {
    if (std::isfinite(pitch)) pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioVoice::SetIgnorePause(bool ignore) {
    ignorePause_ = ignore;
    if (device_) device_->ApplyPause(*this);
}

void AudioVoice::SetDistances(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    // The minimum is settled first because the maximum is raised to it: (5, 2) becomes 5 and 5.
    minDistance_ = std::max(min, kMinDistance);
    maxDistance_ = std::max(max, minDistance_);
}

void AudioVoice::Play() {
    if (!device_) {
        log::Error("Audio voice has no device to play on");
        return;
    }
    if (!clip_) {
        log::Error("Audio voice asked to play with no clip");
        return;
    }
    device_->Start(*this);
}

void AudioVoice::Stop() {
    if (device_) device_->Release(*this);
}

void AudioVoice::Pause() {
    // Without a slot the voice is not playing, so a pause requested before Play is not remembered.
    if (!IsPlaying()) return;
    paused_ = true;
    device_->ApplyPause(*this);
}

void AudioVoice::Resume() {
    if (!IsPaused()) return;
    paused_ = false;
    device_->ApplyPause(*this);
}

float AudioVoice::Gain() const { return volume_ * (output_ ? output_->EffectiveGain() : 1.0f); }

}  // namespace engine
