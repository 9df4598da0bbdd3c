#pragma once
// Decoded sound, shared read-only between every voice that plays it. Samples
// are kept as interleaved 16-bit PCM, which every OpenAL implementation takes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Loads a WAV (PCM 8/16-bit or 32-bit float) or an Ogg Vorbis file, mono
    // or stereo, at any rate. On failure logs an error naming the file and
    // returns null.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path);
    // Same, from bytes already in memory; `name` labels errors and the clip.
    static std::shared_ptr<const AudioClip> FromMemory(std::span<const std::byte> bytes, std::string name);
    // Interleaved samples in [-1, 1] (clipped beyond), 1 or 2 channels.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::span<const float> samples,
                                                        int channels, int sampleRate);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    // Length in seconds at pitch 1.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    std::span<const int16_t> Samples() const { return samples_; }

private:
    // Checks the layout every source must satisfy; logs and returns null otherwise.
    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<int16_t> samples, int channels,
                                                 int sampleRate);
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);

    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int sampleRate_;
};

// 16-bit PCM WAV of the clip, as the sound tools write their output.
std::vector<std::byte> EncodeWav(const AudioClip& clip);
// Writes EncodeWav's bytes; logs an error and returns false when it cannot.
bool SaveWav(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace engine
