/*
 * Turns a RIFF WAVE file, on disk or already in memory, into signed 16-bit samples with their
 * channel count and rate. readWavFile loads the whole file and hands the bytes to parseWav, which
 * walks the chunks until it has both a format and a data chunk. readFormat rejects the layouts
 * decodeSamples can't handle, so decoding comes last and relies on those checks. A failure returns
 * false with the reason in the error string and leaves the output cleared.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace rf {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Takes the low byte first whatever the machine's byte order: 0x44, 0xAC gives 0xAC44, which is
// 44100. The caller makes sure two bytes are there.
uint16_t readU16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t readU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

bool fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

bool readFormat(std::span<const uint8_t> chunk, Format& f, std::string& error) {
    if (chunk.size() < 16) {
        return fail(error, "format chunk too short");
    }
    f.tag = readU16(&chunk[0]);
    f.channels = readU16(&chunk[2]);
    // Capped before the conversion so that a huge value can't turn negative; the cap of 2^30 still
    // fails the range check below.
    f.sampleRate = int(std::min<uint32_t>(readU32(&chunk[4]), 1u << 30));
    f.blockAlign = readU16(&chunk[12]);
    f.bitsPerSample = readU16(&chunk[14]);
    if (f.tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (chunk.size() < 26) {
            return fail(error, "extensible format chunk too short");
        }
        f.tag = readU16(&chunk[24]);
    }
    if (f.tag != kFormatPcm) {
        return fail(error, "format " + std::to_string(f.tag) + " is not uncompressed PCM");
    }
    if (f.channels != 1 && f.channels != 2) {
        return fail(error, std::to_string(f.channels) + " channels (expected 1 or 2)");
    }
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) {
        return fail(error, std::to_string(f.bitsPerSample) + "-bit samples (expected 8 or 16)");
    }
    if (f.sampleRate < 1 || f.sampleRate > 384000) {
        return fail(error, "sample rate " + std::to_string(f.sampleRate) + " Hz");
    }
    // This also rules out a block size of 0, by which decodeSamples would divide. For 16-bit
    // stereo it must be 2 * 16 / 8 = 4.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) {
        return fail(error, "block size " + std::to_string(f.blockAlign) +
                               " does not match the channels and sample size");
    }
    return true;
}

void decodeSamples(std::span<const uint8_t> data, const Format& f, std::vector<int16_t>& out) {
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames, so 4
    // samples.
    const size_t frames = data.size() / size_t(f.blockAlign);
    const size_t count = frames * size_t(f.channels);
    out.resize(count);
    if (f.bitsPerSample == 8) {
        // 8-bit WAV samples are unsigned around 128.
        for (size_t i = 0; i < count; ++i) {
            // Maps 0 to -32768, 128 to 0 and 255 to 32512.
            out[i] = int16_t((int(data[i]) - 128) * 256);
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            out[i] = int16_t(readU16(&data[2 * i]));
        }
    }
}

}  // namespace

bool parseWav(std::span<const uint8_t> bytes, WavData& out, std::string& error) {
    out = WavData{};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail(error, "not a RIFF WAVE file");
    }
    std::optional<Format> format;
    std::optional<std::span<const uint8_t>> data;
    size_t at = 12;
    while (at + 8 <= bytes.size() && !(format && data)) {
        const uint8_t* header = bytes.data() + at;
        const size_t declared = readU32(header + 4);
        const size_t available = bytes.size() - (at + 8);
        // A chunk that claims more than the file holds is cut to what is there, so a truncated
        // data chunk still yields its samples.
        const std::span<const uint8_t> body = bytes.subspan(at + 8, std::min(declared, available));
        if (std::memcmp(header, "fmt ", 4) == 0) {
            Format f;
            if (!readFormat(body, f, error)) {
                return false;
            }
            format = f;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // Only remembered here, since the format needed to decode it may come later in the
            // file.
            data = body;
        }
        // Past this point the body ends before the file does, so even with the padding byte the
        // next position can't pass the end.
        if (declared >= available) {
            break;
        }
        // A 5-byte body moves on by 8 + 5 + 1 = 14.
        at += 8 + declared + (declared & 1);  // chunks are padded to an even size
    }
    if (!format) {
        return fail(error, "no format chunk");
    }
    if (!data) {
        return fail(error, "no data chunk");
    }
    out.channels = format->channels;
    out.sampleRate = format->sampleRate;
    decodeSamples(*data, *format, out.samples);
    return true;
}

bool readWavFile(const std::string& path, WavData& out, std::string& error) {
    out = WavData{};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return fail(error,
                    ec || !std::filesystem::exists(path, ec) ? "no such file" : "not a file");
    }
    // Opening at the end makes tellg give the size, which is checked before the buffer is
    // allocated.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return fail(error, "cannot open the file");
    }
    const std::streamoff size = file.tellg();
    if (size < 0) {
        return fail(error, "cannot read the file");
    }
    if (size > kMaxWavFileBytes) {
        return fail(error, "file larger than " + std::to_string(kMaxWavFileBytes) + " bytes");
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return fail(error, "cannot read the file");
    }
    return parseWav(bytes, out, error);
}

}  // namespace rf
