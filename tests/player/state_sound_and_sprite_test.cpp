// The two small helpers of the shooting effects: a sound an animator state plays as it begins,
// and a sprite that keeps facing the main camera.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "player/look_at_camera.h"
#include "player/play_sound_script.h"
#include "shot_fixture.h"

namespace shot_test {
namespace {

using StateSoundTest = ShotTest;

// The source's clip serves as the evidence of playing: it is empty until the script assigns its
// own, and the test empties it again to detect a further play.
TEST_F(StateSoundTest, PlaysWhenTheAnimatorEntersItsStateAndAgainOnARestart) {
    TargetEnemy& target = figure({0, 0, 0});
    rf::SceneObject& o = target.object();
    rf::AudioSource* source = o.addComponent<rf::AudioSource>();
    PlaySoundScript* sound = o.addComponent<PlaySoundScript>();
    // This is the name of the animator state, with a space; the bool that leads to it is "Death1",
    // without one.
    sound->state = "Death 1";
    sound->soundClip = rf::AudioClipRef("impact_flesh");
    rf::Animator& animator = *o.getComponent<rf::Animator>();
    runFrames(3);
    EXPECT_TRUE(source->clip.isNone()) << "idle: nothing yet";

    animator.setBool("Death1", true);
    runFrames(1);
    ASSERT_TRUE(animator.currentStateIs(0, "Death 1"));
    EXPECT_EQ(source->clip.name(), "impact_flesh");

    // Without this reset the clip of the first play would still be there, and neither of the next
    // two checks could tell a new play from the old one.
    source->clip = rf::AudioClipRef();
    runFrames(5);
    EXPECT_TRUE(source->clip.isNone()) << "staying in the state plays nothing more";
    animator.play("Death 1");
    runFrames(1);
    EXPECT_EQ(source->clip.name(), "impact_flesh") << "played again from its start";
}

using LookAtCameraTest = ShotTest;

// The negative x scale is the mirroring; it is checked once, after the first frame.
TEST_F(LookAtCameraTest, MirrorsItselfAndTurnsItsForwardAxisToTheMainCamera) {
    rf::SceneObject& eye = scene().createObject("Eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition({3, 4, -5});
    eye.addComponent<rf::Camera>();
    rf::SceneObject& sprite = scene().createObject("Sprite");
    sprite.transform().setPosition({1, 1, 1});
    sprite.addComponent<LookAtCamera>();
    runFrames(1);
    EXPECT_EQ(sprite.transform().localScale(), (rf::Vec3{-1, 1, 1}));
    // The second position lies on another side of the sprite, so a turn made just once at the
    // start would fail.
    for (rf::Vec3 camera : {rf::Vec3{3, 4, -5}, rf::Vec3{-6, 0, 2}}) {
        eye.transform().setPosition(camera);
        runFrames(1);
        // Both vectors have length 1, so their dot product reaches 1 only when they point the same
        // way.
        const rf::Vec3 toCamera = (camera - rf::Vec3{1, 1, 1}).normalized();
        EXPECT_NEAR(rf::dot(sprite.transform().forward(), toCamera), 1, 1e-4f);
    }
}

}  // namespace
}  // namespace shot_test
