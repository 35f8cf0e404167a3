// Helpers shared by the audio tests: tone clips made in memory, stepping the clock frame by
// frame, and counting log lines.
#pragma once

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/log.h"

namespace rf {

// Names backends in test output.
inline void PrintTo(AudioBackend backend, std::ostream* out) {
    *out << audioBackendName(backend);
}

}  // namespace rf

namespace rf::test {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kToneRate = 44100;

// A steady mono sine of `seconds`.
inline AudioClipId makeTone(AudioDevice& device, float seconds, float hz = 440.0f,
                            float level = 0.5f) {
    std::vector<int16_t> samples(size_t(std::lround(seconds * kToneRate)));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            int16_t(std::lround(level * 32767.0 * std::sin(2.0 * kPi * hz * i / kToneRate)));
    }
    return device.createClip("tone", samples, 1, kToneRate);
}

inline void runFrames(AudioDevice& device, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) {
        device.update(dt);
    }
}

inline int logCount(LogLevel level, std::string_view needle) {
    int count = 0;
    for (const LogEntry& entry : logEntries()) {
        count += entry.level == level && entry.text.find(needle) != std::string::npos ? 1 : 0;
    }
    return count;
}

}  // namespace rf::test
