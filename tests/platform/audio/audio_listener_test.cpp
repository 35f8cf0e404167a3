// The one heard listener, the global listener volume, and where spatial sounds come from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio_scene_support.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace rf {
namespace {

using test::AudioSceneTest;

// The tests switch listeners on and off and ask the audio system which one is active, carry the
// listener volume across scene loads, and measure how loud a spatial sound really comes out. The
// first two groups only read state, on the silent backend that the shared fixture uses by default.
// The last renders samples through the loopback backend, and is skipped where that is not to be
// had. Movement and destruction need a frame to run before their effect is checked.
class AudioListeners : public AudioSceneTest {};

TEST_F(AudioListeners, TheLastEnabledIsHeardAndASecondOneWarnsOnce) {
    AudioListener& first = *scene().createObject("first").addComponent<AudioListener>();
    EXPECT_EQ(audio.activeListener(), &first);
    EXPECT_EQ(warningsAbout("audio listener"), 0);

    AudioListener& second = *scene().createObject("second").addComponent<AudioListener>();
    AudioListener& third = *scene().createObject("third").addComponent<AudioListener>();
    EXPECT_EQ(audio.activeListener(), &third);
    // Three listeners, one warning: the third does not repeat what the second caused.
    EXPECT_EQ(warningsAbout("more than one audio listener"), 1);

    third.setEnabled(false);
    EXPECT_EQ(audio.activeListener(), &second);
    // Deactivating the object counts the same as disabling the component, so the choice falls back
    // to first.
    second.object().setActive(false);
    EXPECT_EQ(audio.activeListener(), &first);
    second.object().setActive(true);
    EXPECT_EQ(audio.activeListener(), &second);
    destroy(second.object());
    destroy(first.object());
    // Destruction waits for the end of a frame. The third listener still exists but is disabled,
    // so none is left to hear.
    runFrames(1);
    EXPECT_EQ(audio.activeListener(), nullptr);
}

// Builds every scene as one camera with a listener.
class CameraScenes : public SceneSource {
  public:
    // Ignores the requested name, so Menu and Game load alike, each with a new listener.
    bool loadInto(Scene& scene, std::string_view) override {
        scene.createObject("Camera").addComponent<AudioListener>();
        return true;
    }
    const std::vector<std::string>& sceneNames() const override { return names_; }

  private:
    std::vector<std::string> names_{"Menu", "Game"};
};

TEST_F(AudioListeners, ListenerVolumeOutlivesSceneLoads) {
    CameraScenes scenes;
    engine.setSceneSource(&scenes);
    ASSERT_TRUE(engine.loadNow("Menu"));
    AudioSystem::setListenerVolume(0.25f);
    EXPECT_EQ(audio.device().listenerVolume(), 0.25f);

    ASSERT_TRUE(engine.loadNow("Game"));
    runFrames(2);
    EXPECT_EQ(AudioSystem::listenerVolume(), 0.25f);
    EXPECT_EQ(audio.device().listenerVolume(), 0.25f);

    // Values above the range are clamped to 1. A NaN must not get through either, though every
    // ordered comparison with it is false.
    AudioSystem::setListenerVolume(7.0f);
    EXPECT_EQ(AudioSystem::listenerVolume(), 1.0f);
    AudioSystem::setListenerVolume(std::nanf(""));
    EXPECT_EQ(AudioSystem::listenerVolume(), 1.0f);
}

// Spatial sound as the sound library mixes it, rendered into memory.
class SpatialSound : public AudioSceneTest {
  protected:
    SpatialSound() : AudioSceneTest(AudioBackend::Loopback) {}
    void SetUp() override {
        // Checked in SetUp because a skip there keeps the test body from running.
        if (audio.device().backend() != AudioBackend::Loopback) {
            GTEST_SKIP() << "the sound library offers no loopback rendering here";
        }
    }

    // Lets the frame's changes reach the mix, then measures the RMS level of both channels.
    float levelAfterAFrame() {
        runFrames(1);
        // A twentieth of a second for two channels: at 48000 Hz that would be 2400 frames, or 4800
        // floats.
        std::vector<float> buffer(size_t(audio.device().loopbackSampleRate() / 20) * 2);
        audio.device().renderLoopback(buffer);  // the library glides gain changes over a while
        audio.device().renderLoopback(buffer);
        double sum = 0;
        for (float s : buffer) {
            sum += double(s) * s;
        }
        return float(std::sqrt(sum / double(buffer.size())));
    }
};

TEST_F(SpatialSound, FollowsItsObjectAndTheHeardListener) {
    scene().createObject("camera").addComponent<AudioListener>();
    SceneObject& speaker = scene().createObject("speaker");
    speaker.transform().setPosition({0, 0, 8});
    AudioSource& hum = *speaker.addComponent<AudioSource>();
    hum.clip = AudioClipRef("two_seconds");
    // Loops, so that the tone cannot run out between measurements.
    hum.loop = true;
    hum.spatial = true;
    hum.play();

    const float far = levelAfterAFrame();
    speaker.transform().setPosition({0, 0, 1});
    const float near = levelAfterAFrame();
    EXPECT_GT(far, 0.0f);
    // The distance rule predicts a factor of 8; asking for 4 leaves room for the mixer.
    EXPECT_GT(near, 4 * far) << "1 / distance from 8 units to 1";

    SceneObject& distantEars = scene().createObject("distant ears");
    // The speaker is at 1, so these ears are 100 units away and should hear about a hundredth of
    // the near level, well under the twentieth allowed.
    distantEars.transform().setPosition({0, 0, 101});
    distantEars.addComponent<AudioListener>();
    EXPECT_LT(levelAfterAFrame(), near / 20) << "heard from the listener enabled last";
    distantEars.setActive(false);
    EXPECT_NEAR(levelAfterAFrame(), near, near * 0.1f);
}

}  // namespace
}  // namespace rf
