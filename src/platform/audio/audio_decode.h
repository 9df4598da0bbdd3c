#pragma once
// File-format decoders behind AudioClip. Each turns a whole file in memory
// into interleaved 16-bit samples, or says why it could not.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::audio_detail {

struct Decoded {
    std::vector<int16_t> samples;
    int channels = 0;
    int sampleRate = 0;
    std::string error;  // empty on success; reads after the file name in a log line
};

Decoded DecodeWav(std::span<const std::byte> bytes);
Decoded DecodeOgg(std::span<const std::byte> bytes);

int16_t FloatToPcm16(float sample);

}  // namespace engine::audio_detail
