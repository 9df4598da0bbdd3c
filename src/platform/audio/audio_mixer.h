#pragma once
// Mixers are gain groups. Each mixer owns a tree of named groups with "Master"
// at its root; every group's volume is an exposed parameter in decibels under
// the group's name. A mixer's Master may feed a group of another mixer, so the
// game can keep separate music and sound mixers under one main volume.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// At or below this a group is silent (gain 0), not merely quiet.
inline constexpr float kSilenceDb = -80.0f;
inline constexpr float kMaxVolumeDb = 20.0f;

// 10^(dB/20), with kSilenceDb and below giving exactly 0.
float DecibelsToGain(float dB);

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<const AudioMixerGroup> parent);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<const AudioMixerGroup>& Parent() const { return parent_; }

    float VolumeDb() const { return volumeDb_; }
    // Clamped to [kSilenceDb, kMaxVolumeDb]; a non-finite value is refused.
    void SetVolumeDb(float dB);

    // This group's own linear gain.
    float Gain() const { return gain_; }
    // Own gain times every ancestor's: what a voice routed here is scaled by.
    float EffectiveGain() const;

private:
    std::string name_;
    // Children keep their parents alive, so a voice routed to a group stays
    // valid whatever order the content tears mixers down in.
    std::shared_ptr<const AudioMixerGroup> parent_;
    float volumeDb_ = 0.0f;
    float gain_ = 1.0f;
};

class AudioMixer {
public:
    // `output` is the group this mixer's Master feeds; none makes it a root.
    explicit AudioMixer(std::string name, std::shared_ptr<const AudioMixerGroup> output = nullptr);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& Master() const { return groups_.front(); }

    // Adds a group under the group named `parent`. Names are unique within a
    // mixer; a duplicate or an unknown parent logs an error and returns null.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::string_view parent = "Master");
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    // Exposed parameters: the volume in dB of the group with that name.
    // An unknown parameter logs an error; SetFloat then returns false.
    bool SetFloat(std::string_view parameter, float dB);
    std::optional<float> GetFloat(std::string_view parameter) const;

private:
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;  // Master first
};

}  // namespace engine
