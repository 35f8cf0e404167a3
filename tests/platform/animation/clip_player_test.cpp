/*
 * Plays rotation clips on a scene object and checks the rotation they leave behind. The tests get
 * their object from target(), start clips by name and step the engine by tenths of a second. Both
 * clips last 0.5 s, so six steps carry one past its end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "platform/animation/clip_player.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kTenth = 0.1f;

PlayerClip turnClip(const char* name, Vec3 euler, float length) {
    PlayerClip c;
    c.name = name;
    c.length = length;
    c.movesObject = true;
    c.rotation = euler;
    return c;
}

class ClipPlayerTest : public AnimationTest {
  protected:
    // A pop-up target standing at a turned rest placement.
    ClipPlayer& target(const std::string& onStart) {
        // The object stays inactive while its clips and start clip are filled in, so activating it
        // comes last.
        SceneObject& o = scene().createObject("Target");
        o.setActive(false);
        o.transform().setLocalEulerAngles({0, 30, 0});
        auto* player = o.addComponent<ClipPlayer>();
        player->clips = {turnClip("target_down", {-90, 0, 0}, 0.5f),
                         turnClip("target_up", {0, 0, 0}, 0.5f)};
        player->clip = onStart;
        o.setActive(true);
        return *player;
    }

    static void expectTurned(const ClipPlayer& p, Vec3 euler) {
        // The clip's turn is multiplied onto the rest rotation, so it is relative to the 30 degree
        // placement and does not replace it.
        const Quat expected = Quat::euler({0, 30, 0}) * Quat::euler(euler);
        const Quat actual = p.transform().localRotation();
        // A quaternion and its negation are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(actual.x * expected.x + actual.y * expected.y + actual.z * expected.z +
                             actual.w * expected.w),
                    1.0f, 1e-5f);
    }
};

TEST_F(ClipPlayerTest, PlaysTheNamedClipToItsEndAndHoldsIt) {
    ClipPlayer& p = target("");
    engine_.runFrame(kTenth);
    EXPECT_FALSE(p.isPlaying());

    p.play("target_down");
    runFrames(2, kTenth);
    EXPECT_TRUE(p.isPlaying("target_down"));
    // Two steps reach 0.2 s, inside the clip; four more reach 0.6 s, past its 0.5 s.
    runFrames(4, kTenth);
    EXPECT_FALSE(p.isPlaying());
    expectTurned(p, {-90, 0, 0});
    runFrames(5, kTenth);
    expectTurned(p, {-90, 0, 0});

    p.play("target_up");
    runFrames(6, kTenth);
    expectTurned(p, {0, 0, 0});
    EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(ClipPlayerTest, TheLastPlayWinsAndStopLeavesThePlacement) {
    ClipPlayer& p = target("target_down");  // plays on start
    runFrames(3, kTenth);
    EXPECT_TRUE(p.isPlaying("target_down"));

    p.play("target_up");  // halfway down: comes back up from there
    runFrames(6, kTenth);
    EXPECT_FALSE(p.isPlaying());
    expectTurned(p, {0, 0, 0});

    p.play("target_down");
    runFrames(2, kTenth);
    p.stop();
    // Read after stop(), so exact equality catches even a tiny later change.
    const Quat stoppedAt = p.transform().localRotation();
    runFrames(5, kTenth);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.transform().localRotation(), stoppedAt);
}

TEST_F(ClipPlayerTest, AnUnknownClipIsReportedOnceAndChangesNothing) {
    ClipPlayer& p = target("");
    engine_.runFrame(kTenth);
    p.play("target_sideways");
    // The repeated request must add no second message: ElementsAre below accepts exactly one.
    p.play("target_sideways");
    runFrames(3, kTenth);
    EXPECT_FALSE(p.isPlaying());
    expectTurned(p, {0, 0, 0});
    EXPECT_THAT(problems(),
                ElementsAre("ClipPlayer on \"Target\": no clip named \"target_sideways\""));
}

}  // namespace
}  // namespace rf::test
