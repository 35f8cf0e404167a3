// WAV decoding and clip loading: accepted layouts, refused ones, and the silent clip that a
// missing file turns into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "audio_test_support.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/wav_file.h"

namespace rf {
namespace {

// Builds WAV file images chunk by chunk.
struct WavBytes {
    // The image so far. The methods append to it and return the builder, so a chain of calls reads
    // in file order.
    std::vector<uint8_t> bytes;

    // Low byte first, as WAV files store numbers: 0x1234 becomes 34 12. Bits above the lowest 16
    // are dropped.
    WavBytes& u16(uint32_t v) {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
        return *this;
    }
    // The low half goes first, which keeps the whole number little-endian: 0x00010002 becomes 02
    // 00 01 00.
    WavBytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // Copies exactly four characters and no terminator, so a shorter tag must be filled with
    // spaces, as in "fmt ".
    WavBytes& tag(const char* t) {
        bytes.insert(bytes.end(), t, t + 4);
        return *this;
    }
    // Adds no padding; after an odd-sized chunk the caller must supply the extra byte.
    WavBytes& raw(std::initializer_list<uint8_t> data) {
        bytes.insert(bytes.end(), data);
        return *this;
    }
    // The size field stays 0 in the accepted files too, so the parser must not rely on it.
    WavBytes& riff() { return tag("RIFF").u32(0).tag("WAVE"); }
    WavBytes& fmt(int formatTag, int channels, int rate, int bits) {
        // Bytes per frame: 2 channels of 16 bits give 4, and at 22050 frames a second a byte rate
        // of 88200.
        const int block = channels * bits / 8;
        return tag("fmt ")
            .u32(16)
            .u16(formatTag)
            .u16(channels)
            .u32(rate)
            .u32(rate * block)
            .u16(block)
            .u16(bits);
    }
    WavBytes& extensibleFmt(int subFormat, int channels, int rate, int bits) {
        const int block = channels * bits / 8;
        // The 40 bytes are the 16 of the plain format chunk, 2 for the length of the extension and
        // the 22 of the extension itself: 2 + 4 + 2 for the fields on the next line and 14 for the
        // raw bytes.
        tag("fmt ").u32(40).u16(0xFFFE).u16(channels).u32(rate).u32(rate * block).u16(block);
        u16(bits).u16(22).u16(bits).u32(channels == 2 ? 3 : 4).u16(subFormat);
        return raw(
            {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    }
    // The declared size is separate from the payload, so that a case can claim more data than it
    // holds.
    WavBytes& data(uint32_t declaredSize, std::initializer_list<uint8_t> payload) {
        return tag("data").u32(declaredSize).raw(payload);
    }
};

struct AcceptedCase {
    const char* name;
    std::vector<uint8_t> file;
    int channels;
    int sampleRate;
    // Expected samples, with the channels of a frame side by side.
    std::vector<int16_t> samples;
};

// Found by GoogleTest through the argument's type; a failure then shows the case name instead of a
// dump of its bytes.
void PrintTo(const AcceptedCase& c, std::ostream* out) {
    *out << c.name;
}

class WavAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(WavAccepted, DecodesToSixteenBitFrames) {
    const AcceptedCase& c = GetParam();
    WavData wav;
    std::string error;
    ASSERT_TRUE(parseWav(c.file, wav, error)) << error;
    EXPECT_EQ(wav.channels, c.channels);
    EXPECT_EQ(wav.sampleRate, c.sampleRate);
    EXPECT_EQ(wav.samples, c.samples);
}

// Eight-bit samples are shifted down by 128 and scaled by 256, so 0x00 gives -32768 and 0xFF gives
// 127 * 256 = 32512. The LIST chunk declares 3 bytes but takes up 4; a parser that skipped only 3
// would miss the format chunk after it. The cut-short case declares 4000 bytes and holds 5: one
// stereo frame of 4 bytes is kept and the odd byte is dropped.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WavAccepted,
    ::testing::Values(
        AcceptedCase{"Mono8BitIsUnsignedAround128",
                     WavBytes().riff().fmt(1, 1, 8000, 8).data(3, {0x00, 0x80, 0xFF}).bytes,
                     1,
                     8000,
                     {-32768, 0, 32512}},
        AcceptedCase{"Stereo16BitLittleEndian",
                     WavBytes()
                         .riff()
                         .fmt(1, 2, 22050, 16)
                         .data(8, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F})
                         .bytes,
                     2,
                     22050,
                     {1, -1, -32768, 32767}},
        AcceptedCase{"ExtensiblePcm",
                     WavBytes().riff().extensibleFmt(1, 1, 44100, 16).data(2, {0x10, 0x00}).bytes,
                     1,
                     44100,
                     {16}},
        AcceptedCase{"OddChunksArePaddedAndSkipped",
                     WavBytes()
                         .riff()
                         .tag("LIST")
                         .u32(3)
                         .raw({1, 2, 3, 0})
                         .fmt(1, 1, 8000, 16)
                         .data(2, {0x02, 0x00})
                         .bytes,
                     1,
                     8000,
                     {2}},
        AcceptedCase{
            "CutShortDataKeepsTheWholeFrames",
            WavBytes().riff().fmt(1, 2, 8000, 16).data(4000, {0x01, 0x00, 0x02, 0x00, 0x03}).bytes,
            2,
            8000,
            {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::vector<uint8_t> file;
    // A part of the expected message, not all of it, so the rest of the wording may change freely.
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class WavRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(WavRefused, GivesAReason) {
    const RefusedCase& c = GetParam();
    WavData wav;
    std::string error;
    EXPECT_FALSE(parseWav(c.file, wav, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // A refused file must leave no samples behind for a caller to play by mistake.
    EXPECT_TRUE(wav.samples.empty());
}

// The cases with a bad format carry an empty data chunk, so the reason has to come from the
// format. NoData and NoFormat leave out one of the two required chunks, and ShortFormat declares 6
// bytes where the fields need 16.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WavRefused,
    ::testing::Values(
        RefusedCase{"Empty", {}, "not a RIFF WAVE"},
        RefusedCase{"NotWave", WavBytes().tag("RIFF").u32(4).tag("AVI ").bytes, "not a RIFF WAVE"},
        RefusedCase{"Float", WavBytes().riff().fmt(3, 1, 8000, 32).data(0, {}).bytes,
                    "not uncompressed PCM"},
        RefusedCase{"ExtensibleFloat",
                    WavBytes().riff().extensibleFmt(3, 1, 8000, 32).data(0, {}).bytes,
                    "not uncompressed PCM"},
        RefusedCase{"TwentyFourBit", WavBytes().riff().fmt(1, 1, 8000, 24).data(0, {}).bytes,
                    "24-bit"},
        RefusedCase{"SixChannels", WavBytes().riff().fmt(1, 6, 8000, 16).data(0, {}).bytes,
                    "6 channels"},
        RefusedCase{"ZeroRate", WavBytes().riff().fmt(1, 1, 0, 16).data(0, {}).bytes,
                    "sample rate"},
        RefusedCase{"NoData", WavBytes().riff().fmt(1, 1, 8000, 16).bytes, "no data chunk"},
        RefusedCase{"NoFormat", WavBytes().riff().data(2, {0, 0}).bytes, "no format chunk"},
        RefusedCase{"ShortFormat", WavBytes().riff().tag("fmt ").u32(6).raw({1, 0, 1, 0}).bytes,
                    "format chunk too short"}),
    [](const auto& info) { return std::string(info.param.name); });

class ClipLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        clearLog();
        // The process id keeps test processes that run at the same time from sharing a directory,
        // which matters because TearDown deletes it whole.
        dir_ = std::filesystem::temp_directory_path() /
               ("rf_audio_clips_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed out for reading.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(ClipLoading, AFileIsLoadedOncePerPath) {
    std::vector<uint8_t> half(8000, 0x80);  // 8-bit mono, 0.5 s at 16 kHz
    WavBytes file;
    // The data chunk is put together by hand because data() takes an initializer list, which
    // cannot be made from a vector.
    file.riff().fmt(1, 1, 16000, 8).tag("data").u32(uint32_t(half.size()));
    file.bytes.insert(file.bytes.end(), half.begin(), half.end());
    const std::string path = write("half.wav", file.bytes);

    AudioDevice device({.backend = AudioBackend::Silent});
    const AudioClipId clip = device.loadClip(path);
    EXPECT_FLOAT_EQ(device.clipLength(clip), 0.5f);
    EXPECT_EQ(device.clipName(clip), path);
    // The second load must return the same id, not a second copy of the clip.
    EXPECT_EQ(device.loadClip(path), clip);
}

TEST_F(ClipLoading, MissingOrUnreadableFilesWarnOnceAndPlaySilenceOfLengthZero) {
    AudioDevice device({.backend = AudioBackend::Silent});
    const std::string missing = (dir_ / "missing.wav").string();
    const std::string broken = write("broken.wav", {'R', 'I', 'F', 'F', 0, 0});

    // Three ways to fail: no such file, a file that breaks off after 6 bytes, and a directory in
    // place of a file.
    for (const std::string& path : {missing, broken, dir_.string()}) {
        const AudioClipId clip = device.loadClip(path);
        // The failure is remembered by path as well, so this second load adds no second warning to
        // the count below.
        EXPECT_EQ(device.loadClip(path), clip);
        EXPECT_TRUE(device.isValid(clip));
        EXPECT_EQ(device.clipLength(clip), 0.0f);
        EXPECT_EQ(test::logCount(LogLevel::Warning, "cannot load clip '" + path + "'"), 1);

        const AudioSourceId source = device.createSource({.clip = clip});
        device.play(source);
        device.playOneShot(source, clip);
        device.update(test::kFrame);
        // With a length of zero, the clip and the one-shot both end at the first update.
        EXPECT_FALSE(device.isPlaying(source));
        EXPECT_EQ(device.oneShotsPlaying(source), 0);
    }
}

TEST_F(ClipLoading, ASilentClipLoopsForeverWithoutMovingItsClock) {
    AudioDevice device({.backend = AudioBackend::Silent});
    const AudioSourceId source =
        device.createSource({.clip = device.loadClip((dir_ / "none.wav").string()), .loop = true});
    device.play(source);
    test::runFrames(device, 100);
    // Unlike the case without looping, a clip of length zero must not end here, and wrapping must
    // cope with that zero: the time stays at 0 instead of turning into NaN or growing.
    EXPECT_TRUE(device.isPlaying(source));
    EXPECT_EQ(device.time(source), 0.0f);
}

TEST_F(ClipLoading, ClipsFromMemoryCheckTheirShape) {
    AudioDevice device({.backend = AudioBackend::Silent});
    const std::vector<int16_t> samples(3, 0);
    // Three mono samples at 3 a second last 1 s. Three samples cannot be split into stereo frames,
    // and a rate of 0 gives no duration, so the other two clips get length 0.
    EXPECT_FLOAT_EQ(device.clipLength(device.createClip("mono", samples, 1, 3)), 1.0f);
    EXPECT_EQ(device.clipLength(device.createClip("odd stereo", samples, 2, 3)), 0.0f);
    EXPECT_EQ(device.clipLength(device.createClip("no rate", samples, 1, 0)), 0.0f);
    // A badly shaped clip from memory is logged as an error, while a file that cannot be loaded is
    // a warning.
    EXPECT_EQ(test::logCount(LogLevel::Error, "clip 'odd stereo'"), 1);
}

}  // namespace
}  // namespace rf
