// Helpers for the audio component tests: a folder of tone sounds of exact lengths, and an engine
// with an installed audio system that plays from it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/assembly/engine_builder.h"
#include "platform/audio/audio_registration.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "synth/wav_writer.h"

namespace rf::test {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// Sounds every test folder holds: name and length in seconds (whole frames at 60 Hz).
inline const std::vector<std::pair<std::string, float>> kToneSounds = {
    {"half_second", 0.5f}, {"quarter_second", 0.25f}, {"two_seconds", 2.0f}};

// A fresh folder named after the running test, holding kToneSounds as mono 440 Hz tones.
inline std::filesystem::path writeToneSounds() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
        c = c == '/' ? '_' : c;
    }
    const std::filesystem::path dir =
        std::filesystem::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "audio" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    constexpr int kRate = 44100;
    for (const auto& [sound, seconds] : kToneSounds) {
        std::vector<int16_t> samples(size_t(std::lround(seconds * kRate)));
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = int16_t(std::lround(12000.0 * std::sin(2.0 * kPi * 440.0 * i / kRate)));
        }
        std::string error;
        EXPECT_TRUE(synth::writeMonoWav((dir / (sound + ".wav")).string(), samples, kRate, error))
            << error;
    }
    return dir;
}

// An engine whose installed audio system plays the tone sounds.
class AudioSceneTest : public ::testing::Test {
  protected:
    explicit AudioSceneTest(AudioBackend backend = AudioBackend::Silent)
        : built_(buildEngine({
              .systems = {EngineSystemKind::Audio},
              .sounds = writeToneSounds(),
              .audio = {.backend = backend},
          })) {
        clearLog();
        registerAudioTypes();
        AudioSystem::setListenerVolume(1.0f);
    }

    Scene& scene() { return engine.scene(); }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrameSeconds);
        }
    }
    static int warningsAbout(std::string_view needle) {
        int count = 0;
        for (const LogEntry& entry : logEntries()) {
            count +=
                entry.level == LogLevel::Warning && entry.text.find(needle) != std::string::npos;
        }
        return count;
    }

    BuiltEngine built_;
    Engine& engine = built_.engine();
    AudioSystem& audio = *built_.audio();
};

}  // namespace rf::test
