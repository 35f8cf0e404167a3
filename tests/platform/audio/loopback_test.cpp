// What OpenAL actually mixes, rendered into memory through the loopback device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio_test_support.h"
#include "platform/audio/audio_device.h"

namespace rf {
namespace {

// Plays sources on the loopback backend, renders the mix into a buffer and judges it by its
// levels. The fixture owns the device and the buffer. Rendering also moves the sound on, so the
// order and length of the render calls matter: a call whose result is dropped lets a change of
// gain or position settle, or lets a clip run out. Loudness is checked against thresholds or
// earlier measurements, silence against exactly zero.
struct Levels {
    float left = 0;   // RMS
    float right = 0;  // RMS
    float peak = 0;
};

class Loopback : public ::testing::Test {
  protected:
    void SetUp() override {
        clearLog();
        device_ =
            std::make_unique<AudioDevice>(AudioDeviceOptions{.backend = AudioBackend::Loopback});
        // A device that cannot open as loopback falls back to another backend, so the result has
        // to be checked. Skipping in SetUp keeps the test body from running.
        if (device_->backend() != AudioBackend::Loopback) {
            GTEST_SKIP() << "the sound library offers no loopback rendering here";
        }
    }

    // Mixes `seconds` of output and measures it.
    Levels render(float seconds) {
        // Left and right alternate, so 0.05 s at a rate of 48000 would be 2400 frames and 4800
        // floats. The length must come to at least one frame, or the mean below divides by zero.
        buffer_.assign(size_t(std::lround(seconds * device_->loopbackSampleRate())) * 2, 0.0f);
        EXPECT_TRUE(device_->renderLoopback(buffer_));
        double left = 0, right = 0;
        Levels levels;
        for (size_t i = 0; i + 1 < buffer_.size(); i += 2) {
            left += double(buffer_[i]) * buffer_[i];
            right += double(buffer_[i + 1]) * buffer_[i + 1];
            levels.peak = std::max({levels.peak, std::fabs(buffer_[i]), std::fabs(buffer_[i + 1])});
        }
        const double frames = double(buffer_.size() / 2);
        levels.left = float(std::sqrt(left / frames));
        levels.right = float(std::sqrt(right / frames));
        return levels;
    }

    std::unique_ptr<AudioDevice> device_;
    std::vector<float> buffer_;
};

TEST_F(Loopback, ASynthesisedClipIsHeardAndListenerVolumeZeroSilencesIt) {
    const AudioClipId shot =
        device_->loadClip(ROTORFALL_BINARY_DIR "/assets/sounds/pistol_shot.wav");
    ASSERT_GT(device_->clipLength(shot), 0.0f) << "the build writes the game's sounds first";
    const AudioSourceId source = device_->createSource({.clip = shot});

    device_->play(source);
    const Levels heard = render(0.1f);
    EXPECT_GT(heard.left, 0.02f);
    EXPECT_GT(heard.right, 0.02f);

    device_->setListenerVolume(0.0f);
    render(0.02f);  // the library glides gain changes over a few milliseconds
    // Played again from the start, so that the silence comes from the volume and not from a shot
    // that has already run out.
    device_->play(source);
    EXPECT_EQ(render(0.1f).peak, 0.0f);
}

TEST_F(Loopback, MuteStopAndPauseSilenceASource) {
    const AudioSourceId source =
        device_->createSource({.clip = test::makeTone(*device_, 2.0f), .loop = true});
    device_->play(source);
    EXPECT_GT(render(0.05f).peak, 0.1f);

    device_->setMute(source, true);
    render(0.02f);
    EXPECT_EQ(render(0.05f).peak, 0.0f);
    device_->setMute(source, false);
    render(0.02f);
    EXPECT_GT(render(0.05f).peak, 0.1f);

    device_->pause(source);
    render(0.02f);
    EXPECT_EQ(render(0.05f).peak, 0.0f);
    device_->unpause(source);
    // Needs no settling render: a peak above the threshold anywhere in the stretch is enough,
    // whereas silence has to hold for all of it.
    EXPECT_GT(render(0.05f).peak, 0.1f);

    device_->stop(source);
    render(0.02f);
    EXPECT_EQ(render(0.05f).peak, 0.0f);
}

TEST_F(Loopback, PitchTwoPlaysTheClipInHalfTheTime) {
    const AudioSourceId source =
        device_->createSource({.clip = test::makeTone(*device_, 0.5f), .pitch = 2.0f});
    device_->play(source);
    EXPECT_GT(render(0.2f).peak, 0.1f);
    // The clip lasts 0.25 s at pitch 2. This takes the total to 0.26 s, just past the end.
    render(0.06f);
    EXPECT_EQ(render(0.1f).peak, 0.0f);
}

TEST_F(Loopback, OneShotsMixOverTheOwnClip) {
    const AudioClipId tone = test::makeTone(*device_, 1.0f, 440.0f, 0.2f);
    const AudioSourceId source = device_->createSource({.clip = tone});
    device_->play(source);
    const float alone = render(0.05f).left;
    device_->playOneShot(source, test::makeTone(*device_, 1.0f, 660.0f, 0.2f));
    // Two tones of equal level and different pitch add in power, so the RMS grows by about the
    // square root of 2, or 1.41, which leaves room above 1.3.
    EXPECT_GT(render(0.05f).left, alone * 1.3f);
}

TEST_F(Loopback, SpatialSourcesArePlacedInTheListenersFrame) {
    const AudioSourceId source = device_->createSource({.clip = test::makeTone(*device_, 2.0f),
                                                        .loop = true,
                                                        .spatial = true,
                                                        .position = {3, 0, 0}});
    device_->play(source);
    render(0.02f);
    const Levels ahead = render(0.05f);
    EXPECT_GT(ahead.right, 4.0f * ahead.left) << "+X is to the right of a listener facing +Z";

    // Half a turn about the vertical axis puts the unmoved source on the listener's left.
    device_->setListenerPose(Vec3::zero(), Quat::euler(0, 180, 0));
    render(0.05f);
    const Levels turned = render(0.05f);
    EXPECT_GT(turned.left, 4.0f * turned.right);

    device_->setListenerPose(Vec3::zero(), Quat::identity());
    // Facing forward again, so that the right channel can be compared with the first measurement
    // and distance is the one difference.
    device_->setPosition(source, {30, 0, 0});
    render(0.05f);
    EXPECT_LT(render(0.05f).right, 0.3f * ahead.right) << "ten times as far is much quieter";
}

TEST_F(Loopback, AMissingClipPlaysSilence) {
    const AudioSourceId source =
        device_->createSource({.clip = device_->loadClip("/nonexistent/missing.wav")});
    device_->play(source);
    // Still playing because no update() has run since play(); the clock, not the mixing, ends a
    // clip.
    EXPECT_TRUE(device_->isPlaying(source));
    EXPECT_EQ(render(0.05f).peak, 0.0f);
}

}  // namespace
}  // namespace rf
