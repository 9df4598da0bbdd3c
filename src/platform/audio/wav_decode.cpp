/*
 * Decodes a WAV file in memory to interleaved 16-bit samples. DecodeWav first walks the chunks,
 * remembering the format and the data, and converts only after the walk, so the two may come in
 * either order. Everything the conversion relies on is checked before it starts. Failures return a
 * Decoded whose error is a phrase such as "has no data chunk".
 */
#include "platform/audio/audio_decode.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <optional>
#include <string_view>

namespace engine::audio_detail {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// WAV is little-endian: bytes 34 12 (hex) read as 0x1234. Building the value bytewise makes host
// byte order and alignment irrelevant. There is no bounds check, so callers must make sure the
// bytes exist.
uint16_t ReadU16(std::span<const std::byte> b, size_t at) {
    return static_cast<uint16_t>(std::to_integer<uint16_t>(b[at]) | std::to_integer<uint16_t>(b[at + 1]) << 8);
}

uint32_t ReadU32(std::span<const std::byte> b, size_t at) {
    return static_cast<uint32_t>(ReadU16(b, at)) | static_cast<uint32_t>(ReadU16(b, at + 2)) << 16;
}

bool HasTag(std::span<const std::byte> b, size_t at, std::string_view tag) {
    // The size test comes first, so a tag that would run past the end simply does not match.
    return b.size() >= at + 4 && std::memcmp(b.data() + at, tag.data(), 4) == 0;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::optional<Format> ParseFormat(std::span<const std::byte> body) {
    // The fields read below occupy the first 16 bytes; the byte rate at offset 8 is skipped.
    if (body.size() < 16) return std::nullopt;
    Format f{ReadU16(body, 0), ReadU16(body, 2), static_cast<int>(ReadU32(body, 4)), ReadU16(body, 12),
             ReadU16(body, 14)};
    // The extensible header carries the real format in its sub-format GUID,
    // whose first two bytes are the classic format tag.
    if (f.tag == kFormatExtensible) {
        if (body.size() < 40) return std::nullopt;
        // The sub-format GUID starts at byte 24. Replacing the tag here lets later checks deal
        // with the classic tags only.
        f.tag = ReadU16(body, 24);
    }
    return f;
}

std::string DescribeFormat(const Format& f) {
    switch (f.tag) {
        case kFormatPcm: return fmt::format("{}-bit PCM", f.bits);
        case kFormatFloat: return fmt::format("{}-bit float", f.bits);
        default: return fmt::format("format tag {}", f.tag);
    }
}

Decoded Fail(std::string why) {
    Decoded d;
    d.error = std::move(why);
    return d;
}

}  // namespace

Decoded DecodeWav(std::span<const std::byte> bytes) {
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) return Fail("is not a RIFF/WAVE file");

    std::optional<Format> format;
    std::optional<std::span<const std::byte>> data;
    // Starts after the 12-byte RIFF/WAVE header. The condition guarantees a full 8-byte chunk
    // header, so the subtraction below cannot wrap; fewer than 8 trailing bytes are ignored.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        size_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        // Compared with what remains instead of adding size to body, a sum that could overflow a
        // 32-bit size_t.
        if (size > bytes.size() - body) {
            return Fail(fmt::format("is truncated: its '{}' chunk needs {} bytes, {} remain",
                                    std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4), size,
                                    bytes.size() - body));
        }
        auto chunk = bytes.subspan(body, size);
        if (HasTag(bytes, at, "fmt ")) {
            format = ParseFormat(chunk);
            if (!format) return Fail("has a malformed format chunk");
        } else if (HasTag(bytes, at, "data")) {
            // Only a view into the input, so bytes must outlive the conversion. A repeated chunk
            // replaces the earlier one.
            data = chunk;
        }
        // A 5-byte body at offset 20 ends at 25, and the pad byte puts the next chunk at 26.
        at = body + size + (size & 1);  // chunks are word aligned
    }
    if (!format) return Fail("has no format chunk");
    if (!data) return Fail("has no data chunk");

    const Format& f = *format;
    bool supported = (f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16)) || (f.tag == kFormatFloat && f.bits == 32);
    if (!supported) {
        return Fail(fmt::format("uses {}; only 8/16-bit PCM and 32-bit float are supported", DescribeFormat(f)));
    }
    if (f.channels != 1 && f.channels != 2) {
        return Fail(fmt::format("has {} channels; only mono and stereo are supported", f.channels));
    }
    int bytesPerSample = f.bits / 8;
    // Also guarantees a nonzero block size for the division below.
    if (f.blockAlign != f.channels * bytesPerSample) {
        return Fail(fmt::format("has a block size of {} bytes for {} channels of {}", f.blockAlign, f.channels,
                                DescribeFormat(f)));
    }

    Decoded out;
    out.channels = f.channels;
    out.sampleRate = f.sampleRate;
    // A trailing partial frame is dropped rather than played as noise.
    size_t count = data->size() / static_cast<size_t>(f.blockAlign) * static_cast<size_t>(f.channels);
    // Ten bytes of 16-bit stereo hold 10 / 4 = 2 whole frames, so 4 samples.
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        size_t at = i * static_cast<size_t>(bytesPerSample);
        switch (f.bits) {
            // 8-bit WAV is unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512.
            case 8: out.samples[i] = static_cast<int16_t>((std::to_integer<int>((*data)[at]) - 128) * 256); break;
            case 16: out.samples[i] = static_cast<int16_t>(ReadU16(*data, at)); break;
            // Only 32-bit float can get here, as the format check above rejects other sizes.
            default: out.samples[i] = FloatToPcm16(std::bit_cast<float>(ReadU32(*data, at))); break;
        }
    }
    return out;
}

}  // namespace engine::audio_detail
