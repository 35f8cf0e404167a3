// AudioSource on scene objects: playing on start, one-shots, live fields, and the rule that a
// source stops when it is disabled, deactivated or destroyed.
#include <gtest/gtest.h>

#include "audio_scene_support.h"
#include "param_name.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"

namespace rf {
namespace {

using test::AudioSceneTest;
using test::kFrameSeconds;

// The tests play tones of known length on scene objects and compare each source's state and
// position with the number of frames run. A frame is 1/60 s, so the tones last 15, 30 and 120
// frames, and the checks can sit on the last frame of sound and the first of silence. The shared
// fixture supplies the engine and the audio system, and addSource puts a source with a clip on an
// object, more than one if asked. The final test does without an audio system and expects silence
// and an empty log.
class AudioSourcePlayback : public AudioSceneTest {
  protected:
    AudioSource& addSource(SceneObject& object, const char* sound) {
        AudioSource& source = *object.addComponent<AudioSource>();
        source.clip = AudioClipRef(sound);
        return source;
    }
};

// The parameter is the time scale. At 0 game time stands still, yet the clip must still end after
// 30 frames.
class PlayOnStart : public AudioSourcePlayback, public ::testing::WithParamInterface<float> {};

TEST_P(PlayOnStart, PlaysTheClipOnceForItsLengthInRealTime) {
    Time::setTimeScale(GetParam());
    SceneObject& speaker = scene().createObject("speaker");
    AudioSource& source = addSource(speaker, "half_second");
    source.playOnStart = true;
    // Same object and same clip but without playOnStart, so it shows that only the flag starts a
    // sound.
    AudioSource& quiet = addSource(speaker, "half_second");
    EXPECT_FALSE(source.isPlaying()) << "start has not run yet";

    // 0.5 s is 30 frames: playing after each of the first 29, ended after the 30th.
    for (int frame = 1; frame < 30; ++frame) {
        runFrames(1);
        ASSERT_TRUE(source.isPlaying()) << "after frame " << frame;
    }
    EXPECT_NEAR(source.time(), 29 * kFrameSeconds, 1e-4f);
    EXPECT_FALSE(quiet.isPlaying());
    runFrames(1);
    EXPECT_FALSE(source.isPlaying());

    // Start runs once in a component's life: coming back does not play again.
    speaker.setActive(false);
    speaker.setActive(true);
    runFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PlayOnStart, ::testing::Values(1.0f, 0.0f),
                         rf::test::PrintedParamName());

TEST_F(AudioSourcePlayback, TheGamesPauseHoldsWhatSoundsAndResumesExactlyThat) {
    SceneObject& world = scene().createObject("world");
    AudioSource& engine = addSource(world, "two_seconds");
    AudioSource& music = addSource(world, "two_seconds");
    music.ignorePause = true;
    AudioSource& pausedByGame = addSource(world, "two_seconds");
    engine.play();
    music.play();
    pausedByGame.play();
    // Paused by its own call before the global pause, so that the end of the test can tell the two
    // kinds of pause apart.
    pausedByGame.pause();
    runFrames(6);

    audio.setPaused(true);
    // After these frames the held source is still at 6 frames, or 0.1 s, while the one that
    // ignores the pause has reached 36, or 0.6 s.
    runFrames(30);
    // Held where it was; the game still sees it as playing, so it does not start it again.
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_NEAR(engine.time(), 6 * kFrameSeconds, 1e-4f);
    EXPECT_NEAR(music.time(), 36 * kFrameSeconds, 1e-4f);
    // A sound game code starts during the pause waits too.
    AudioSource& late = addSource(world, "two_seconds");
    late.play();
    runFrames(10);
    // Ten frames have run, but at most one frame of progress is allowed.
    EXPECT_LE(late.time(), kFrameSeconds + 1e-4f);

    audio.setPaused(false);
    runFrames(6);
    // Only the 6 frames before and the 6 after the pause count: 12, although 52 have run in all.
    EXPECT_NEAR(engine.time(), 12 * kFrameSeconds, 1e-4f);
    EXPECT_GT(late.time(), 0);
    EXPECT_FALSE(pausedByGame.isPlaying());  // the game's own pause is left alone
}

TEST_F(AudioSourcePlayback, OneShotsOverlapEachOtherAndTheOwnClip) {
    AudioSource& gun = addSource(scene().createObject("gun"), "two_seconds");
    const AudioClipRef shot("half_second");
    gun.play();
    gun.playOneShot(shot);
    // Half of the 30-frame one-shot, so the second starts while the first still has 15 frames to
    // go.
    runFrames(15);
    gun.playOneShot(shot, 0.5f);
    // Counts one-shots only; the source's own clip is playing as well and is not included.
    EXPECT_EQ(gun.oneShotsPlaying(), 2);

    runFrames(15);  // the first one-shot has played its 0.5 s
    EXPECT_EQ(gun.oneShotsPlaying(), 1);
    gun.play();  // restarts the own clip and leaves the one-shot alone
    EXPECT_EQ(gun.oneShotsPlaying(), 1);
    // The second one-shot has now had its 30 frames. The own clip stands at 15, counted from its
    // restart, and not at 45.
    runFrames(15);
    EXPECT_EQ(gun.oneShotsPlaying(), 0);
    EXPECT_TRUE(gun.isPlaying());
    EXPECT_NEAR(gun.time(), 15 * kFrameSeconds, 1e-4f);
}

TEST_F(AudioSourcePlayback, FieldsChangedWhilePlayingApplyFromTheNextFrame) {
    AudioSource& engineHum = addSource(scene().createObject("hum"), "two_seconds");
    engineHum.play();
    runFrames(30);  // 0.5 s in
    engineHum.pitch = 2;
    runFrames(44);  // the remaining 1.5 s of clip take 0.75 s at pitch 2
    EXPECT_TRUE(engineHum.isPlaying());
    // At 60 frames a second 0.75 s is 45 frames, so the sound lasts through the 44th and ends on
    // this one.
    runFrames(1);
    EXPECT_FALSE(engineHum.isPlaying());

    // Back to normal pitch, so that the frame counts below match the clip lengths again.
    engineHum.pitch = 1;
    engineHum.play();
    runFrames(1);
    engineHum.clip = AudioClipRef("quarter_second");
    runFrames(1);
    EXPECT_FALSE(engineHum.isPlaying()) << "a new clip stops the old one";
    engineHum.play();
    // The new clip lasts 15 frames: it still plays after 14 and is over after the next.
    runFrames(14);
    EXPECT_NEAR(engineHum.time(), 14 * kFrameSeconds, 1e-4f) << "plays the new clip";
    runFrames(1);
    EXPECT_FALSE(engineHum.isPlaying());
}

enum class Silencing { DisableComponent, DeactivateObject, DeactivateParent };

void PrintTo(Silencing s, std::ostream* out) {
    *out << (s == Silencing::DisableComponent   ? "disable component"
             : s == Silencing::DeactivateObject ? "deactivate object"
                                                : "deactivate parent");
}

class SilencedSource : public AudioSourcePlayback, public ::testing::WithParamInterface<Silencing> {
  protected:
    // The same switch serves both directions: true silences the source in the way under test,
    // false undoes exactly that.
    void silence(bool off) {
        switch (GetParam()) {
            case Silencing::DisableComponent:
                source->setEnabled(!off);
                break;
            case Silencing::DeactivateObject:
                gun->setActive(!off);
                break;
            case Silencing::DeactivateParent:
                rig->setActive(!off);
                break;
        }
    }

    // Members are initialised in this order, after the base fixture has built the scene: the gun
    // needs its parent and the source needs the gun, so they must not be rearranged.
    SceneObject* rig = &scene().createObject("rig");
    SceneObject* gun = &scene().createObject("gun", rig);
    AudioSource* source = &addSource(*gun, "two_seconds");
};

TEST_P(SilencedSource, StopsEverythingAndStaysStoppedWhenBack) {
    // Looping keeps the sound from ending by itself, so any stop below comes from the silencing.
    source->loop = true;
    source->play();
    source->playOneShot(AudioClipRef("half_second"));
    runFrames(3);

    silence(true);
    // No frame runs between the silencing and these checks, so the stop has to take effect at
    // once.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    EXPECT_EQ(source->time(), 0.0f);
    // The audio system must have let go of the source too, not just report it as stopped.
    EXPECT_EQ(audio.sourceCount(), 0u);
    // Called twice to show that a refused play warns once, not on every call.
    source->play();
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(warningsAbout("disabled audio source"), 1);

    silence(false);
    runFrames(3);
    EXPECT_FALSE(source->isPlaying()) << "does not resume by itself";
    // The refused calls above must not block a normal play once the source is active again.
    source->play();
    runFrames(1);
    EXPECT_TRUE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Ways, SilencedSource,
                         ::testing::Values(Silencing::DisableComponent, Silencing::DeactivateObject,
                                           Silencing::DeactivateParent),
                         rf::test::PrintedParamName());

TEST_F(AudioSourcePlayback, DestroyingTheObjectOrTheComponentLetsGoOfTheSound) {
    AudioSource& onObject = addSource(scene().createObject("crate"), "two_seconds");
    AudioSource& alone = addSource(scene().createObject("radio"), "two_seconds");
    onObject.play();
    alone.play();
    EXPECT_EQ(audio.sourceCount(), 2u);

    // Destroys a whole object in one case and just the component in the other; both must end in
    // the same release.
    destroy(onObject.object());
    destroy(alone);
    EXPECT_TRUE(onObject.isPlaying()) << "destruction waits for the end of the frame";
    // After this frame both references point to destroyed components, so only the system's count
    // may be read.
    runFrames(1);
    EXPECT_EQ(audio.sourceCount(), 0u);
}

TEST(AudioSourceWithoutSystem, PlaysNothingQuietly) {
    clearLog();
    registerAudioTypes();
    // A bare engine that no audio system ever joins.
    Engine engine;
    SceneObject& speaker = engine.scene().createObject("speaker");
    AudioSource& source = *speaker.addComponent<AudioSource>();
    source.clip = AudioClipRef("pistol_shot");
    source.playOnStart = true;
    engine.runFrame(kFrameSeconds);
    source.playOneShot(source.clip);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clip.length(), 0.0f);
    // Unlike an unknown sound name, a missing audio system gives no warning; the log was cleared
    // at the start so that older entries do not count.
    EXPECT_TRUE(logEntries().empty());
}

}  // namespace
}  // namespace rf
