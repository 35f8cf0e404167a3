// Shootable targets: a figure that dies once with one of four death animations and vanishes 2 s
// later, and a pop-up target that explosions knock down for a random time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "player/target_enemy.h"
#include "player/target_script.h"
#include "shot_fixture.h"

namespace shot_test {
namespace {

using ::testing::IsEmpty;

// Covers the figure through the flag a bullet sets, isHit, and the results it leaves: the drawn
// number, the animator's bools and the destruction of the object.
class TargetEnemyTest : public ShotTest {
  protected:
    TargetEnemy& startedFigure() {
        TargetEnemy& target = figure({0, 0, 0});
        runFrames(1);  // started: it has taken its animator
        return target;
    }

    // Returns the numbers of the bools "Death1" to "Death4" that are set, in rising order. More
    // than one can come back, which lets the tests tell a single death from two.
    static std::vector<int> deathBoolsSet(const TargetEnemy& t) {
        std::vector<int> set;
        for (int i = 1; i <= 4; ++i) {
            if (t.Anim->getBool("Death" + std::to_string(i))) {
                set.push_back(i);
            }
        }
        return set;
    }
};

TEST_F(TargetEnemyTest, DiesOnceWithOneDeathAnimationAndVanishesTwoSecondsLater) {
    TargetEnemy& target = startedFigure();
    rf::ObjectRef object = target.object().ref();
    target.isHit = true;
    target.isHit = true;  // a second bullet in the same frame
    runFrames(1);
    // Read after the frame that handled the hit, so the vanishing delay is measured from there.
    const float hitTime = rf::Time::time();

    ASSERT_GE(target.randomDeath, 1);
    ASSERT_LE(target.randomDeath, 4);
    EXPECT_EQ(deathBoolsSet(target), std::vector<int>{target.randomDeath});
    EXPECT_FALSE(target.isHit);
    // The bool is set in the hit frame; the animator gets two more frames to move into the
    // matching state.
    runFrames(2);
    const std::string state = "Death " + std::to_string(target.randomDeath);
    EXPECT_TRUE(target.Anim->currentStateIs(0, state)) << state;

    // The limit of 3 s exceeds the expected 2 s. If the object never vanishes, runUntil gives -1
    // and the comparison below fails.
    const float gone = runUntil([&] { return !object; }, 3);
    EXPECT_NEAR(gone - hitTime, TargetEnemy::kVanishDelay, 1.5f * kFrame);
    EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(TargetEnemyTest, EveryDeathAnimationCanBeChosen) {
    std::set<int> chosen;
    // The seeds are fixed, so the draws repeat from run to run. A new figure is used for each
    // seed, since an earlier one is already dying.
    for (uint32_t seed = 0; seed < 40; ++seed) {
        rf::random::seed(seed);
        TargetEnemy& target = startedFigure();
        target.isHit = true;
        runFrames(1);
        chosen.insert(target.randomDeath);
    }
    EXPECT_EQ(chosen, (std::set<int>{1, 2, 3, 4}));
}

// The second hit comes about 1 s into the first wait. Had it restarted the wait, the object would
// go about 3 s after the first hit, far outside the tolerance of one and a half frames (0.025 s).
TEST_F(TargetEnemyTest, AHitDuringTheDeathStartsAnotherButTheFirstWaitEndsIt) {
    TargetEnemy& target = startedFigure();
    rf::ObjectRef object = target.object().ref();
    target.isHit = true;
    runFrames(1);
    const float hitTime = rf::Time::time();
    const int first = target.randomDeath;
    runFor(1);
    rf::random::seed(first);  // some seed: either death number is fine
    target.isHit = true;
    runFrames(1);

    const std::vector<int> set = deathBoolsSet(target);
    // The first bool must still be set beside the second. If both draws give the same number, the
    // list holds one entry and both checks find it.
    EXPECT_TRUE(std::find(set.begin(), set.end(), first) != set.end());
    EXPECT_TRUE(std::find(set.begin(), set.end(), target.randomDeath) != set.end());
    const float gone = runUntil([&] { return !object; }, 3);
    EXPECT_NEAR(gone - hitTime, TargetEnemy::kVanishDelay, 1.5f * kFrame);
}

class PopUpTargetTest : public ShotTest {
  protected:
    TargetScript& popUp() {
        rf::SceneObject& o = scene().createObject("PopUp");
        o.setTag("Target");
        // Inactive while it is put together, so the clips and the time range are in place before
        // creation runs.
        o.setActive(false);
        rf::ClipPlayer* clips = o.addComponent<rf::ClipPlayer>();
        clips->clips = {clip("target_down", -90), clip("target_up", 0)};
        clips->playOnStart = false;
        TargetScript* target = o.addComponent<TargetScript>();
        target->minTime = 1;
        target->maxTime = 1.5f;
        o.setActive(true);
        runFrames(1);
        return *target;
    }

    // A quarter-second clip that turns the object to the given pitch: -90 for lying down, 0 for
    // standing.
    static rf::PlayerClip clip(const char* name, float pitch) {
        rf::PlayerClip c;
        c.name = name;
        c.length = 0.25f;
        c.movesObject = true;
        c.rotation = {pitch, 0, 0};
        return c;
    }
};

TEST_F(PopUpTargetTest, GoesDownForTheTimeDrawnInItsHitFrameAndComesBackUp) {
    TargetScript& target = popUp();
    const rf::ClipPlayer& clips = *target.getComponent<rf::ClipPlayer>();
    // The second round shows that the target can be hit again once it has come back up.
    for (int round = 0; round < 2; ++round) {
        target.isHit = true;
        runFrames(1);
        const float downAt = rf::Time::time();
        // Read straight after the hit frame, before a later draw could replace it.
        const float stay = target.randomTime;
        EXPECT_GE(stay, 1);
        EXPECT_LE(stay, 1.5f);
        EXPECT_TRUE(target.routineStarted);
        EXPECT_TRUE(clips.isPlaying("target_down"));

        // isHit stays set while the target is down, so its clearing marks the moment of rising.
        // The 3 s limit leaves room for the longest stay of 1.5 s.
        const float upAt = runUntil([&] { return !target.isHit; }, 3);
        EXPECT_GE(upAt - downAt, stay);
        EXPECT_LE(upAt - downAt, stay + 1.5f * kFrame);
        EXPECT_FALSE(target.routineStarted);
        EXPECT_TRUE(clips.isPlaying("target_up"));
        // Twice the length of the rising clip, so the next hit finds the target upright.
        runFor(0.5f);
    }
    EXPECT_THAT(problems(), IsEmpty());
}

}  // namespace
}  // namespace shot_test
