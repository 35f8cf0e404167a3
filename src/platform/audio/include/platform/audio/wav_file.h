// Reading WAV files: uncompressed PCM, 8 or 16 bits, mono or stereo. Anything else is refused
// with a reason, so the caller can log it and carry on with silence.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rf {

// Decoded sound data.
struct WavData {
    int channels = 0;              // 1 (mono) or 2 (stereo, interleaved left then right)
    int sampleRate = 0;            // frames per second, 1..384000
    std::vector<int16_t> samples;  // interleaved; 8-bit files are widened to 16 bits

    int64_t frameCount() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
    double lengthSeconds() const {
        return sampleRate > 0 ? double(frameCount()) / sampleRate : 0.0;
    }
};

// Largest file readWavFile accepts, in bytes.
inline constexpr int64_t kMaxWavFileBytes = 256 * 1024 * 1024;

// Parses a whole WAV file image. On failure returns false, leaves `out` empty and puts a short
// reason into `error`. A data chunk that claims more bytes than exist keeps the whole frames
// that are there (files cut short by a crashed writer still play).
bool parseWav(std::span<const uint8_t> bytes, WavData& out, std::string& error);

// Reads and parses the file at `path`; see parseWav.
bool readWavFile(const std::string& path, WavData& out, std::string& error);

}  // namespace rf
