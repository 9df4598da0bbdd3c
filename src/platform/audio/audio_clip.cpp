/*
 * Builds immutable clips from WAV or Ogg bytes or from float samples, and writes clips back out as
 * WAV. Load reads a file and passes its bytes to FromMemory, which picks a decoder by the leading
 * tag; that path and FromSamples both end in Make. Make is the one caller of the private
 * constructor, so a clip that exists has passed its layout checks. Failures are logged with the
 * clip's name and returned as null, or as false from SaveWav.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_decode.h"
#include "platform/base/read_file.h"
#include "platform/log/log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace audio_detail {

// Scales both signs by 32767, so 1 gives 32767, -1 gives -32767, and -32768 is not produced.
// Halves round away from zero: 0.5 becomes 16383.5, then 16384.
int16_t FloatToPcm16(float sample) {
    // Clamping would let NaN through, and lround has no defined result for it.
    if (!(sample == sample)) return 0;  // NaN
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace audio_detail

namespace {

constexpr int kMaxSampleRate = 384000;

// The length is tested first, so input shorter than the tag gives false without being read past
// its end.
bool StartsWith(std::span<const std::byte> bytes, const char* tag, size_t at = 0) {
    size_t n = std::strlen(tag);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, tag, n) == 0;
}

// Low byte first, as WAV requires: 0x1234 is written as 34 12. Bits above the lower 16 are
// dropped, which PutU32 relies on for neither half since it masks and shifts them itself.
void PutU16(std::vector<std::byte>& out, uint32_t v) {
    out.push_back(static_cast<std::byte>(v & 0xFF));
    out.push_back(static_cast<std::byte>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::byte>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// `tag` must have at least four characters; its terminator is not written.
void PutTag(std::vector<std::byte>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(tag[i]));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, std::vector<int16_t> samples, int channels,
                                                 int sampleRate) {
    if (channels != 1 && channels != 2) {
        log::Error("Audio clip '{}' has {} channels; only mono and stereo are supported", name, channels);
        return nullptr;
    }
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate) {
        log::Error("Audio clip '{}' has an invalid sample rate of {} Hz", name, sampleRate);
        return nullptr;
    }
    if (samples.empty()) {
        log::Error("Audio clip '{}' contains no audio", name);
        return nullptr;
    }
    // Frames() divides by the channel count and rounds down, so 5 stereo samples would count as 2
    // frames with one sample left over. The channel check above also keeps this divisor from being
    // zero.
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        log::Error("Audio clip '{}' has {} samples, not a whole number of {}-channel frames", name, samples.size(),
                   channels);
        return nullptr;
    }
    // make_shared cannot reach the private constructor, hence the plain new. The name is moved
    // only here because the error lines above still print it.
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    const std::optional<std::string> raw = ReadFile(path);
    if (!raw) {
        log::Error("Audio clip '{}' cannot be read", path.string());
        return nullptr;
    }
    // The span only views `raw`, which stays alive until FromMemory has returned.
    return FromMemory(std::as_bytes(std::span(raw->data(), raw->size())), path.string());
}

std::shared_ptr<const AudioClip> AudioClip::FromMemory(std::span<const std::byte> bytes, std::string name) {
    audio_detail::Decoded decoded;
    if (StartsWith(bytes, "RIFF")) {
        decoded = audio_detail::DecodeWav(bytes);
    } else if (StartsWith(bytes, "OggS")) {
        decoded = audio_detail::DecodeOgg(bytes);
    } else {
        decoded.error = "is neither a WAV nor an Ogg Vorbis file";
    }
    if (!decoded.error.empty()) {
        log::Error("Audio clip '{}' {}", name, decoded.error);
        return nullptr;
    }
    return Make(std::move(name), std::move(decoded.samples), decoded.channels, decoded.sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples,
                                                        int channels, int sampleRate) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), audio_detail::FloatToPcm16);
    return Make(std::move(name), std::move(pcm), channels, sampleRate);
}

std::vector<std::byte> EncodeWav(const AudioClip& clip) {
    const auto channels = static_cast<uint32_t>(clip.Channels());
    const auto rate = static_cast<uint32_t>(clip.SampleRate());
    const auto dataSize = static_cast<uint32_t>(clip.Samples().size_bytes());
    std::vector<std::byte> out;
    // 44 is the header: 12 bytes of RIFF and WAVE, 24 of format chunk, 8 of data chunk header.
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field, so it is 44 - 8 plus the data.
    // 100 stereo frames are 400 bytes of data and give 436 here.
    PutU32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, channels);
    PutU32(out, rate);
    // Bytes per second, then bytes per frame, at 2 bytes a sample: 44100 Hz stereo gives 176400
    // and 4.
    PutU32(out, rate * channels * 2);
    PutU16(out, channels * 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataSize);
    for (int16_t s : clip.Samples()) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

bool SaveWav(const AudioClip& clip, const std::filesystem::path& path) {
    auto bytes = EncodeWav(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        log::Error("Audio clip '{}' could not be written to '{}'", clip.Name(), path.string());
        return false;
    }
    return true;
}

}  // namespace engine
