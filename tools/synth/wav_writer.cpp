/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, and writes it in
 * one call. The put helpers append low byte first by shifting, so the result does not depend on
 * the host's byte order.
 */
#include "synth/wav_writer.h"

#include <cstdio>
#include <vector>

namespace rf::synth {
namespace {

void putU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

// The array type accepts only four-letter literals; the terminator is not written.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool writeMonoWav(const std::string& path, std::span<const int16_t> samples, int sampleRate,
                  std::string& error) {
    constexpr uint32_t kBytesPerSample = 2;
    const uint32_t dataBytes = uint32_t(samples.size()) * kBytesPerSample;
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // Counts all that follows this field: 44 - 8 = 36 header bytes plus the data.
    putU32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putU32(bytes, 16);
    putU16(bytes, 1);  // uncompressed PCM
    putU16(bytes, 1);  // mono
    putU32(bytes, uint32_t(sampleRate));
    putU32(bytes, uint32_t(sampleRate) * kBytesPerSample);
    putU16(bytes, kBytesPerSample);
    putU16(bytes, 16);
    putTag(bytes, "data");
    putU32(bytes, dataBytes);
    for (int16_t s : samples) {
        putU16(bytes, uint16_t(s));
    }

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot create the file";
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered data and can fail by itself, so both results count; the file is
    // closed even after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        error = "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace rf::synth
