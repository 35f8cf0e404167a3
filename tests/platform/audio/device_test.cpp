// The real playback path, on OpenAL's 'No Output' driver (ALSOFT_DRIVERS=null).
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio_device.h"

namespace rf {
namespace {

// Opens devices with different options and checks which backend they end up with. While one device
// is open, a second one that asks for loopback falls back to silence, and its loopback render
// reports failure. Silence asked for directly must log no audio warning.
TEST(AudioDeviceOpening, TheNullDriverGivesARealDeviceAndOnlyOneAtATime) {
    AudioDevice first;
    EXPECT_EQ(first.backend(), AudioBackend::Device);
    EXPECT_EQ(first.channelCount(), 32);

    AudioDevice second({.backend = AudioBackend::Loopback});
    EXPECT_EQ(second.backend(), AudioBackend::Silent);
    std::vector<float> buffer(64);
    EXPECT_FALSE(second.renderLoopback(buffer));
}

TEST(AudioDeviceOpening, HeadlessRunsAskForSilenceDirectly) {
    clearLog();
    AudioDevice device({.backend = AudioBackend::Silent, .channelCount = 4});
    EXPECT_EQ(device.backend(), AudioBackend::Silent);
    EXPECT_EQ(device.channelCount(), 4);
    EXPECT_EQ(test::logCount(LogLevel::Warning, "audio"), 0);
}

}  // namespace
}  // namespace rf
