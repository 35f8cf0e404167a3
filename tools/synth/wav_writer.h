// Writes mono 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace rf::synth {

// Writes `samples` at `sampleRate` Hz to `path`, replacing any file there. On failure returns
// false with a reason in `error`; a file left half written is removed.
bool writeMonoWav(const std::string& path, std::span<const int16_t> samples, int sampleRate,
                  std::string& error);

}  // namespace rf::synth
