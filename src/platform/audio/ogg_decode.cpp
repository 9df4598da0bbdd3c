/*
 * Decodes a complete in-memory Ogg Vorbis stream to interleaved 16-bit samples in one call.
 */
#include "platform/audio/audio_decode.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <limits>

namespace engine::audio_detail {

Decoded DecodeOgg(std::span<const std::byte> bytes) {
    Decoded out;
    // The decoder takes its length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        out.error = "is too large to decode";
        return out;
    }
    short* samples = nullptr;
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &out.channels, &out.sampleRate, &samples);
    if (frames < 0 || samples == nullptr) {
        out.error = "is not a readable Ogg Vorbis stream";
        return out;
    }
    // The frame count is per channel: 1000 stereo frames are 2000 samples.
    out.samples.assign(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(out.channels));
    // stb_vorbis allocates this array with malloc and leaves it to the caller.
    std::free(samples);
    return out;
}

}  // namespace engine::audio_detail
