// Run with a sound library that has no usable driver, as on a machine without sound.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio_device.h"

namespace rf {
namespace {

TEST(DeviceFallback, WithoutASoundDeviceTheSilentBackendKeepsTheSameTiming) {
    clearLog();
    AudioDevice device;
    EXPECT_EQ(device.backend(), AudioBackend::Silent);
    EXPECT_EQ(test::logCount(LogLevel::Warning, "no sound device"), 1);

    const AudioSourceId source =
        device.createSource({.clip = test::makeTone(device, 1.0f), .pitch = 2.0f});
    device.play(source);
    test::runFrames(device, 29);
    EXPECT_TRUE(device.isPlaying(source));
    test::runFrames(device, 1);
    EXPECT_FALSE(device.isPlaying(source));
}

}  // namespace
}  // namespace rf
