/*
 * Turns decibel volumes into the linear gains that voices are scaled by. SetVolumeDb converts once
 * and caches the result in the group; EffectiveGain multiplies those cached gains up the parent
 * chain on each call, so a change to an ancestor needs no notice to its children. AudioMixer adds
 * lookup by name on top, with FindGroup behind its parameters and its checks on new groups.
 */
#include "platform/audio/audio_mixer.h"

#include "platform/log/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// 20 dB gives 10 and -20 dB gives 0.1; -80 dB gives 0 where the formula alone would give 0.0001.
float DecibelsToGain(float dB) {
    if (!(dB > kSilenceDb)) return 0.0f;  // also catches NaN
    return std::pow(10.0f, dB / 20.0f);
}

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<const AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

void AudioMixerGroup::SetVolumeDb(float dB) {
    // Clamping would not stop NaN, which would then stay in the volume. Infinities are refused
    // too, not clamped.
    if (!std::isfinite(dB)) {
        log::Error("Audio mixer group '{}': volume {} dB is not a number; kept {} dB", name_, dB, volumeDb_);
        return;
    }
    volumeDb_ = std::clamp(dB, kSilenceDb, kMaxVolumeDb);
    gain_ = DecibelsToGain(volumeDb_);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = gain_;
    // The walk crosses into another mixer when Master has an output, as that output is simply
    // Master's parent. A group at -20 dB under one at -20 dB yields 0.1 * 0.1 = 0.01.
    for (const AudioMixerGroup* g = parent_.get(); g != nullptr; g = g->parent_.get()) gain *= g->gain_;
    return gain;
}

AudioMixer::AudioMixer(std::string name, std::shared_ptr<const AudioMixerGroup> output) : name_(std::move(name)) {
    // Master() returns the front of the list, so this group must exist from the start and stay
    // first.
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", std::move(output)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::string_view parent) {
    if (FindGroup(name)) {
        log::Error("Audio mixer '{}': a group named '{}' already exists", name_, name);
        return nullptr;
    }
    // A parent must be added before its children.
    auto parentGroup = FindGroup(parent);
    if (!parentGroup) {
        log::Error("Audio mixer '{}': no parent group '{}' for group '{}'", name_, parent, name);
        return nullptr;
    }
    return groups_.emplace_back(std::make_shared<AudioMixerGroup>(std::move(name), std::move(parentGroup)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g->Name() == name; });
    return it == groups_.end() ? nullptr : *it;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    auto group = FindGroup(parameter);
    if (!group) {
        log::Error("Audio mixer '{}': no exposed parameter '{}'", name_, parameter);
        return false;
    }
    group->SetVolumeDb(dB);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    auto group = FindGroup(parameter);
    if (!group) return std::nullopt;
    return group->VolumeDb();
}

}  // namespace engine
