/*
 * Decodes sounds from memory, files and float samples into 16-bit clips and checks both the
 * samples and the errors. The Wav builder puts together a RIFF file with whatever header a test
 * wants, good or broken, and Decode passes the bytes to AudioClip::FromMemory. Two parameterized
 * suites run over tables of such files: one expects exact samples and no error, the other a null
 * clip and a single error that names the file and the reason. The remaining tests cover loading,
 * saving, Ogg Vorbis and FromSamples.
 */
#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Builds WAV files byte by byte, so each test states exactly the header it means.
struct Wav {
    // The defaults describe plain 16-bit mono PCM, so a test names only the fields it changes. Tag
    // 1 is integer PCM and 3 is float.
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    int blockAlign = -1;  // -1: consistent with channels and bits
    bool extensible = false;
    std::vector<std::byte> data{};
    bool withFormat = true;
    bool withData = true;
    int dataSizeOverride = -1;  // claims more (or less) than the payload

    // The three appenders return the object itself so that they can be chained on a temporary. The
    // tables copy the result or call Build within the same expression, before that temporary ends.
    Wav& Samples16(std::initializer_list<int16_t> values) {
        for (int16_t v : values) PutU16(data, static_cast<uint16_t>(v));
        return *this;
    }
    Wav& Floats(std::initializer_list<float> values) {
        for (float v : values) PutU32(data, std::bit_cast<uint32_t>(v));
        return *this;
    }
    Wav& Bytes(std::initializer_list<uint8_t> values) {
        for (uint8_t v : values) data.push_back(static_cast<std::byte>(v));
        return *this;
    }

    // The chunks are put together first, because the RIFF header in front needs their total size,
    // the "WAVE" tag included. A default file with one sample has 4 + 12 + 24 + 10 = 50 bytes
    // there.
    std::vector<std::byte> Build() const {
        std::vector<std::byte> body;
        PutTag(body, "WAVE");
        // An odd-sized chunk the reader must skip, padding byte included.
        PutTag(body, "LIST");
        // The size says 3 but four bytes follow: chunks are padded to an even length and the
        // padding is not counted. A reader that skipped only three would look for the next tag one
        // byte too early.
        PutU32(body, 3);
        for (int i = 0; i < 4; ++i) body.push_back(std::byte{0x7F});
        if (withFormat) {
            std::vector<std::byte> fmt;
            // Bytes per frame: two channels of 16 bits give 2 * 16 / 8 = 4.
            uint16_t align = blockAlign >= 0 ? static_cast<uint16_t>(blockAlign)
                                             : static_cast<uint16_t>(channels * bits / 8);
            // 0xFFFE only says that the format is extensible; the real tag then follows in the
            // sub-format.
            PutU16(fmt, extensible ? 0xFFFE : tag);
            PutU16(fmt, channels);
            PutU32(fmt, rate);
            PutU32(fmt, rate * align);
            PutU16(fmt, align);
            PutU16(fmt, bits);
            if (extensible) {
                // The number of bytes that follow in this chunk: 2 for the valid bits, 4 for the
                // speaker mask and 16 for the GUID.
                PutU16(fmt, 22);
                PutU16(fmt, bits);
                PutU32(fmt, channels == 2 ? 3 : 4);  // speaker mask
                PutU16(fmt, tag);                    // sub-format GUID starts with the tag
                const uint8_t guidTail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
                for (uint8_t b : guidTail) fmt.push_back(static_cast<std::byte>(b));
            }
            PutTag(body, "fmt ");
            PutU32(body, static_cast<uint32_t>(fmt.size()));
            body.insert(body.end(), fmt.begin(), fmt.end());
        }
        if (withData) {
            PutTag(body, "data");
            // Only the stated size changes; the payload is written as it is, which is how a
            // truncated file is made.
            PutU32(body, dataSizeOverride >= 0 ? static_cast<uint32_t>(dataSizeOverride)
                                               : static_cast<uint32_t>(data.size()));
            body.insert(body.end(), data.begin(), data.end());
        }
        std::vector<std::byte> out;
        PutTag(out, "RIFF");
        PutU32(out, static_cast<uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

    // WAV numbers are little-endian. Shifting the bytes out by hand gives the same file on any
    // host: 0x1234 becomes 34 12.
    static void PutU16(std::vector<std::byte>& out, uint16_t v) {
        out.push_back(static_cast<std::byte>(v & 0xFF));
        out.push_back(static_cast<std::byte>(v >> 8));
    }
    static void PutU32(std::vector<std::byte>& out, uint32_t v) {
        PutU16(out, static_cast<uint16_t>(v & 0xFFFF));
        PutU16(out, static_cast<uint16_t>(v >> 16));
    }
    // Reads exactly four characters, so a shorter name needs its padding, as in "fmt " with the
    // space.
    static void PutTag(std::vector<std::byte>& out, const char* tag) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(tag[i]));
    }
};

std::shared_ptr<const AudioClip> Decode(const std::vector<std::byte>& bytes, std::string name = "test.wav") {
    return AudioClip::FromMemory(bytes, std::move(name));
}

struct FormatCase {
    const char* label;
    Wav wav;
    std::vector<int16_t> expected;
};
// GoogleTest finds this overload through the argument's namespace and prints the label in place of
// the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.label; }

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, DecodesToPcm16) {
    const FormatCase& c = GetParam();
    log::Capture cap;
    auto clip = Decode(c.wav.Build());
    // On failure the logged errors are printed, as they hold the reason for the refusal.
    ASSERT_TRUE(clip) << ::testing::PrintToString(cap.Errors());
    EXPECT_EQ(clip->Channels(), c.wav.channels);
    EXPECT_EQ(clip->SampleRate(), static_cast<int>(c.wav.rate));
    // The expected samples are interleaved, so stereo has two for each frame: four samples are two
    // frames.
    EXPECT_EQ(clip->Frames(), c.expected.size() / c.wav.channels);
    EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(clip->Frames()) / static_cast<float>(c.wav.rate));
    EXPECT_THAT(clip->Samples(), ElementsAreArray(c.expected));
    EXPECT_TRUE(cap.Errors().empty());
}

// 8-bit samples are unsigned with silence at 128, so 255 becomes (255 - 128) * 256 = 32512. Floats
// are scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, 0.25 gives 8192, and 2.0 is
// held at 32767. In PartialFrame the two extra bytes are a left sample with no right one.
INSTANTIATE_TEST_SUITE_P(
    Supported, WavFormats,
    ::testing::Values(
        FormatCase{"Pcm8Mono", Wav{.bits = 8}.Bytes({0, 128, 255}), {-32768, 0, 32512}},
        FormatCase{"Pcm16Stereo", Wav{.channels = 2, .rate = 44100}.Samples16({-32768, 32767, 1, -1}),
                   {-32768, 32767, 1, -1}},
        FormatCase{"Float32Mono", Wav{.tag = 3, .rate = 48000, .bits = 32}.Floats({-1.0f, 0.5f, 0.0f, 2.0f}),
                   {-32767, 16384, 0, 32767}},
        FormatCase{"ExtensiblePcm16", Wav{.rate = 11025, .extensible = true}.Samples16({100, -100}), {100, -100}},
        FormatCase{"ExtensibleFloatStereo",
                   Wav{.tag = 3, .channels = 2, .bits = 32, .extensible = true}.Floats({0.25f, -0.25f}),
                   {8192, -8192}},
        // A trailing partial frame is dropped, not played as a click.
        FormatCase{"PartialFrame", Wav{.channels = 2}.Samples16({5, 6}).Bytes({1, 2}), {5, 6}}),
    [](const auto& info) { return std::string(info.param.label); });

struct BrokenCase {
    const char* label;
    std::vector<std::byte> bytes;
    const char* reason;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

class BrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFiles, AreRejectedWithAnErrorNamingTheFile) {
    const BrokenCase& c = GetParam();
    log::Capture cap;
    EXPECT_FALSE(Decode(c.bytes, "sounds/broken.wav"));
    // One error for each file: reading stops at the fault and does not go on to report others.
    ASSERT_EQ(cap.Errors().size(), 1u);
    EXPECT_THAT(cap.Errors()[0], HasSubstr("sounds/broken.wav"));
    EXPECT_THAT(cap.Errors()[0], HasSubstr(c.reason));
}

// Takes the length from strlen, so the terminating zero does not become part of the file.
std::vector<std::byte> Text(const char* s) {
    auto bytes = std::as_bytes(std::span(s, std::strlen(s)));
    return {bytes.begin(), bytes.end()};
}

// Each file gets past the checks before its own fault: "RIFF1234AVI " has the right container but
// the wrong form type, BadBlockAlign claims 3 bytes a frame where mono 16-bit has 2, and
// TruncatedData claims 400 bytes but holds 4. NoSamples has a correct header and an empty data
// chunk.
INSTANTIATE_TEST_SUITE_P(
    Wav, BrokenFiles,
    ::testing::Values(
        BrokenCase{"Empty", {}, "neither a WAV nor an Ogg Vorbis"},
        BrokenCase{"RiffButNotWave", Text("RIFF1234AVI "), "not a RIFF/WAVE"},
        BrokenCase{"NoFormat", Wav{.withFormat = false}.Samples16({1}).Build(), "no format chunk"},
        BrokenCase{"NoData", Wav{.withData = false}.Build(), "no data chunk"},
        BrokenCase{"Pcm24", Wav{.bits = 24}.Bytes({1, 2, 3}).Build(), "24-bit PCM"},
        BrokenCase{"Adpcm", Wav{.tag = 2, .bits = 4}.Bytes({1}).Build(), "format tag 2"},
        BrokenCase{"Float64", Wav{.tag = 3, .bits = 64}.Bytes({0, 0, 0, 0, 0, 0, 0, 0}).Build(), "64-bit float"},
        BrokenCase{"SixChannels", Wav{.channels = 6}.Samples16({1, 2, 3, 4, 5, 6}).Build(), "6 channels"},
        BrokenCase{"BadBlockAlign", Wav{.blockAlign = 3}.Samples16({1}).Build(), "block size"},
        BrokenCase{"TruncatedData", Wav{.dataSizeOverride = 400}.Samples16({1, 2}).Build(), "truncated"},
        BrokenCase{"ZeroRate", Wav{.rate = 0}.Samples16({1}).Build(), "sample rate"},
        BrokenCase{"NoSamples", Wav{}.Build(), "contains no audio"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AudioClipFile, MissingFileIsAnErrorNamingIt) {
    log::Capture cap;
    EXPECT_FALSE(AudioClip::Load("no/such/shot.wav"));
    ASSERT_EQ(cap.Errors().size(), 1u);
    EXPECT_THAT(cap.Errors()[0], HasSubstr("no/such/shot.wav"));
}

TEST(AudioClipFile, SavedWavLoadsBackUnchanged) {
    // Six interleaved values make three stereo frames.
    const float samples[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    auto clip = AudioClip::FromSamples("synth", samples, 2, 22050);
    ASSERT_TRUE(clip);
    auto path = std::filesystem::path(SHOOTER_BINARY_DIR) / "audio_round_trip.wav";
    ASSERT_TRUE(SaveWav(*clip, path));

    auto loaded = AudioClip::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Channels(), 2);
    EXPECT_EQ(loaded->SampleRate(), 22050);
    // Compared with the clip's own 16-bit samples, not with the floats: the rounding happened in
    // FromSamples, and saving and loading must add none.
    EXPECT_THAT(loaded->Samples(), ElementsAreArray(clip->Samples()));
    std::filesystem::remove(path);
}

TEST(AudioClipFile, DecodesOggVorbis) {
    auto clip = AudioClip::Load(std::filesystem::path(SHOOTER_TEST_DATA_DIR) / "data/tone.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_NEAR(clip->Length(), 0.25f, 0.01f);
    // The projection only picks the element, and max returns the sample itself with its sign,
    // hence the second abs below. abs works on int here, so even -32768 has a valid result.
    auto loudest = std::ranges::max(clip->Samples(), {}, [](int16_t s) { return std::abs(s); });
    EXPECT_GT(std::abs(loudest), 8000);  // a 440 Hz tone at about a third of full scale
}

TEST(AudioClipFile, CorruptOggIsAnError) {
    log::Capture cap;
    // The "OggS" mark sends the bytes to the Ogg decoder, so the error comes from there and not
    // from the check for an unknown container.
    EXPECT_FALSE(Decode(Text("OggS this is no vorbis stream"), "music/theme.ogg"));
    ASSERT_EQ(cap.Errors().size(), 1u);
    EXPECT_THAT(cap.Errors()[0], HasSubstr("music/theme.ogg"));
    EXPECT_THAT(cap.Errors()[0], HasSubstr("Ogg Vorbis"));
}

TEST(AudioClipSamples, ClipsOutOfRangeValues) {
    const float samples[] = {1.5f, -3.0f, 0.0f};
    auto clip = AudioClip::FromSamples("hot", samples, 1, 8000);
    ASSERT_TRUE(clip);
    // Both ends are held at 32767 in size, so floats never produce -32768, though a 16-bit file
    // may contain it.
    EXPECT_THAT(clip->Samples(), ElementsAre(32767, -32767, 0));
}

TEST(AudioClipSamples, RejectsBadLayouts) {
    const float three[] = {0.1f, 0.2f, 0.3f};
    log::Capture cap;
    // Three samples for two channels leave half a frame. A WAV file just loses such a rest, but
    // FromSamples refuses the whole clip. The next call has a complete frame and fails on its
    // three channels, the last one on having no samples.
    EXPECT_FALSE(AudioClip::FromSamples("odd", three, 2, 8000));
    EXPECT_FALSE(AudioClip::FromSamples("surround", three, 3, 8000));
    EXPECT_FALSE(AudioClip::FromSamples("empty", {}, 1, 8000));
    EXPECT_EQ(cap.Errors().size(), 3u);
    EXPECT_TRUE(cap.Contains("'odd'") && cap.Contains("'surround'") && cap.Contains("'empty'"));
}

}  // namespace
}  // namespace engine
