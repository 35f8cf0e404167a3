// Playback timing, the same on every backend: the clock is the device's, driven by update().
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio_device.h"

namespace rf {
namespace {

using test::kFrame;
using test::makeTone;
using test::runFrames;

// Holds the silent, device and loopback backends to one set of playback rules, with the backend as
// the test parameter. A test opens its own device, starts sources, steps the clock in frames of
// 1/60 s, then reads back playing state, clip time and one-shot counts. No sound is measured, and
// nothing waits in real time, so the results hang on frame counts. The log is cleared before a
// test because some tests expect an exact number of warnings.
class AudioTiming : public ::testing::TestWithParam<AudioBackend> {
  protected:
    void SetUp() override { clearLog(); }

    AudioDeviceOptions options(int channels = 32) const {
        return {.backend = GetParam(), .channelCount = channels};
    }
};

TEST_P(AudioTiming, PitchTwoPlaysAOneSecondClipInHalfASecond) {
    AudioDevice device(options());
    const AudioSourceId source =
        device.createSource({.clip = makeTone(device, 1.0f), .pitch = 2.0f});
    device.play(source);

    // At pitch 2 a frame covers 1/30 s of clip, so 29 frames reach 0.967 s and frame 30 reaches
    // the end.
    runFrames(device, 29);
    EXPECT_TRUE(device.isPlaying(source));
    EXPECT_NEAR(device.time(source), 29 * kFrame * 2, 1e-4);

    runFrames(device, 1);
    EXPECT_FALSE(device.isPlaying(source));
    // A clip that runs out goes back to time zero instead of resting at its length.
    EXPECT_EQ(device.time(source), 0.0f);
}

TEST_P(AudioTiming, PitchChangedMidwayChangesTheRemainingTime) {
    AudioDevice device(options());
    const AudioSourceId source = device.createSource({.clip = makeTone(device, 1.0f)});
    device.play(source);
    runFrames(device, 30);  // 0.5 s of clip at pitch 1
    // The new pitch applies from here on and leaves the 0.5 s already played alone. The other 0.5
    // s takes 60 frames at half speed.
    device.setPitch(source, 0.5f);
    runFrames(device, 59);  // 0.49 s more of clip
    EXPECT_TRUE(device.isPlaying(source));
    runFrames(device, 1);
    EXPECT_FALSE(device.isPlaying(source));
}

TEST_P(AudioTiming, LoopWrapsAndKeepsPlaying) {
    AudioDevice device(options());
    const AudioSourceId source =
        device.createSource({.clip = makeTone(device, 1.0f), .loop = true});
    device.play(source);
    runFrames(device, 150);  // 2.5 s
    EXPECT_TRUE(device.isPlaying(source));
    EXPECT_NEAR(device.time(source), 0.5f, 1e-3);

    // Clearing the loop flag does not cut the current pass short: the clip stands at 0.5 s, so it
    // plays 30 more frames and then ends.
    device.setLoop(source, false);
    runFrames(device, 29);
    EXPECT_TRUE(device.isPlaying(source));
    runFrames(device, 1);
    EXPECT_FALSE(device.isPlaying(source));
}

TEST_P(AudioTiming, OneShotsOverlapAndLeaveTheOwnClipAlone) {
    AudioDevice device(options());
    const AudioClipId shot = makeTone(device, 0.5f);
    const AudioSourceId source = device.createSource({.clip = makeTone(device, 2.0f)});
    device.play(source);
    device.playOneShot(source, shot);
    runFrames(device, 15);  // 0.25 s
    // Starts at frame 15 while the first is still running, so the two end 15 frames apart, at
    // frames 30 and 45.
    device.playOneShot(source, shot, 0.5f);
    EXPECT_EQ(device.oneShotsPlaying(source), 2);

    runFrames(device, 15);  // 0.5 s: the first one-shot ends
    EXPECT_EQ(device.oneShotsPlaying(source), 1);
    runFrames(device, 15);  // 0.75 s: the second ends
    EXPECT_EQ(device.oneShotsPlaying(source), 0);
    EXPECT_TRUE(device.isPlaying(source));
    EXPECT_NEAR(device.time(source), 0.75f, 1e-4);
}

TEST_P(AudioTiming, PauseHoldsTheClockAndUnpauseResumesIt) {
    AudioDevice device(options());
    const AudioSourceId source = device.createSource({.clip = makeTone(device, 1.0f)});
    device.play(source);
    device.playOneShot(source, makeTone(device, 0.5f));
    runFrames(device, 12);
    device.pause(source);
    // A paused source reports paused and not playing; the two states exclude each other here.
    EXPECT_FALSE(device.isPlaying(source));
    EXPECT_TRUE(device.isPaused(source));

    // Two seconds of updates, longer than both clips, must move neither the own clip nor the
    // one-shot: both stay at the 0.2 s reached in 12 frames.
    runFrames(device, 120);
    EXPECT_NEAR(device.time(source), 0.2f, 1e-4);
    EXPECT_EQ(device.oneShotsPlaying(source), 1);

    device.unpause(source);
    EXPECT_TRUE(device.isPlaying(source));
    runFrames(device, 18);  // the one-shot reaches its end at 0.5 s
    EXPECT_EQ(device.oneShotsPlaying(source), 0);
    EXPECT_NEAR(device.time(source), 0.5f, 1e-4);
}

TEST_P(AudioTiming, PlayRestartsAndStopEndsEverything) {
    AudioDevice device(options());
    const AudioSourceId source = device.createSource({.clip = makeTone(device, 1.0f)});
    device.play(source);
    runFrames(device, 30);
    // Play on a source that is already playing starts over. Without the restart the clip would end
    // 30 frames from here, well before the 59 that follow.
    device.play(source);
    EXPECT_EQ(device.time(source), 0.0f);
    runFrames(device, 59);
    EXPECT_TRUE(device.isPlaying(source));

    device.playOneShot(source, makeTone(device, 1.0f));
    // Stop also ends the one-shots, unlike a change of clip, which leaves them running.
    device.stop(source);
    EXPECT_FALSE(device.isPlaying(source));
    EXPECT_EQ(device.oneShotsPlaying(source), 0);
    EXPECT_EQ(device.time(source), 0.0f);
}

TEST_P(AudioTiming, ChangingTheClipStopsTheOwnClipOnly) {
    AudioDevice device(options());
    const AudioClipId first = makeTone(device, 1.0f);
    const AudioSourceId source = device.createSource({.clip = first});
    device.play(source);
    device.playOneShot(source, first);
    // The one-shot goes on although it plays the very clip that is being replaced on the source.
    device.setClip(source, makeTone(device, 2.0f));
    EXPECT_FALSE(device.isPlaying(source));
    EXPECT_EQ(device.oneShotsPlaying(source), 1);
}

TEST_P(AudioTiming, MutedSourcesKeepTime) {
    AudioDevice device(options());
    const AudioSourceId source =
        device.createSource({.clip = makeTone(device, 1.0f), .mute = true});
    device.play(source);
    runFrames(device, 30);
    EXPECT_TRUE(device.isPlaying(source));
    EXPECT_NEAR(device.time(source), 0.5f, 1e-4);
}

TEST_P(AudioTiming, FullChannelsStealTheOldestOneShot) {
    AudioDevice device(options(2));
    ASSERT_EQ(device.channelCount(), 2);
    const AudioClipId clip = makeTone(device, 1.0f);
    const AudioSourceId older = device.createSource();
    const AudioSourceId newer = device.createSource();
    const AudioSourceId music = device.createSource({.clip = clip, .loop = true});
    // The two one-shots fill both channels, so the music below can be heard only if one of them
    // gives way. The one that started first loses its channel.
    device.playOneShot(older, clip);
    device.playOneShot(newer, clip);

    device.play(music);
    EXPECT_EQ(device.oneShotsPlaying(older), 0);
    EXPECT_EQ(device.oneShotsPlaying(newer), 1);
    EXPECT_TRUE(device.isPlaying(music));
}

TEST_P(AudioTiming, OwnClipsBeyondTheChannelsKeepTimeUnheard) {
    AudioDevice device(options(1));
    const AudioClipId clip = makeTone(device, 1.0f);
    const AudioSourceId heard = device.createSource({.clip = clip});
    const AudioSourceId unheard = device.createSource({.clip = clip});
    // Takes the single channel. An own clip is not stolen for another own clip, so the second
    // source gets none.
    device.play(heard);
    device.play(unheard);
    // With no channel to be had, a one-shot is dropped at once and not counted, while an own clip
    // keeps running unheard. The log tells the two outcomes apart.
    device.playOneShot(unheard, clip);
    EXPECT_EQ(device.oneShotsPlaying(unheard), 0);
    EXPECT_EQ(test::logCount(LogLevel::Warning, "a one-shot was dropped"), 1);
    EXPECT_EQ(test::logCount(LogLevel::Warning, "a clip plays unheard"), 1);

    // Both own clips started together, so both end at frame 60, with or without a channel.
    runFrames(device, 59);
    EXPECT_TRUE(device.isPlaying(unheard));
    runFrames(device, 1);
    EXPECT_FALSE(device.isPlaying(unheard));
    EXPECT_FALSE(device.isPlaying(heard));
}

TEST_P(AudioTiming, DestroyedSourcesReadAsInvalidAndTheirSlotIsSafeToReuse) {
    AudioDevice device(options());
    const AudioClipId clip = makeTone(device, 1.0f);
    const AudioSourceId old = device.createSource({.clip = clip});
    device.play(old);
    device.destroySource(old);
    EXPECT_FALSE(device.isValid(old));

    const AudioSourceId reused = device.createSource({.clip = clip, .volume = 0.25f});
    // The new source takes over the freed slot, so an index alone cannot tell the two ids apart;
    // the old id must still read as invalid.
    EXPECT_EQ(reused.index, old.index);
    EXPECT_FALSE(device.isValid(old));
    device.play(reused);
    // A stale id must not reach the slot's new owner: this call logs a warning and the new source
    // plays on.
    device.stop(old);
    EXPECT_TRUE(device.isPlaying(reused));
    EXPECT_FALSE(device.isPlaying(old));
    // Reading through the stale id gives a volume of 1, not the 0.25 of the source now in that
    // slot.
    EXPECT_EQ(device.settings(old).volume, 1.0f);
    EXPECT_EQ(test::logCount(LogLevel::Warning, "stop on an empty or destroyed audio source"), 1);
}

TEST_P(AudioTiming, SettingsAreKeptWithinTheirLimits) {
    AudioDevice device(options());
    const AudioSourceId source = device.createSource({.volume = 3.0f, .pitch = -1.0f});
    EXPECT_EQ(device.settings(source).volume, 1.0f);
    EXPECT_EQ(device.settings(source).pitch, 0.0f);
    // NaN compares false with both limits, so it needs its own handling; it ends up as pitch 0.
    device.setPitch(source, std::nanf(""));
    EXPECT_EQ(device.settings(source).pitch, 0.0f);
    device.setPitch(source, 50.0f);
    EXPECT_EQ(device.settings(source).pitch, kMaxAudioPitch);
    // With the arguments the wrong way round, the maximum is raised to the minimum, 10, and so
    // never falls below it.
    device.setDistanceRange(source, 10.0f, 2.0f);
    EXPECT_EQ(device.settings(source).maxDistance, 10.0f);
    device.setListenerVolume(-0.5f);
    EXPECT_EQ(device.listenerVolume(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioTiming,
                         ::testing::Values(AudioBackend::Silent, AudioBackend::Device,
                                           AudioBackend::Loopback),
                         [](const auto& info) {
                             // The result becomes part of the test name, so the backend names must
                             // be distinct and made of letters, digits or underscores.
                             return std::string(audioBackendName(info.param));
                         });

}  // namespace
}  // namespace rf
