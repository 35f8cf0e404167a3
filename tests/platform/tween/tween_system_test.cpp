/*
 * Checks the easing curves and the tween system by themselves, without an engine or a scene.
 * FakeTargets holds the bodies in a map; the system reads their transforms and writes their
 * positions through it, so tests look for results in that map. A move test adds a body, asks for
 * moves, and advances time by calling update() with steps it chooses, which makes every expected
 * position exact arithmetic. Requests that leave duration and ease unset run for one second at
 * constant speed, and the expected values rely on this.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "param_name.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_system.h"

namespace rf {

// Argument-dependent lookup searches the namespace of Ease itself, so this stands in rf and not in
// the unnamed namespace below.
inline void PrintTo(Ease curve, std::ostream* os) {
    *os << "ease " << static_cast<int>(curve);
}

namespace {

// Objects by id, as the scene layer would expose them.
class FakeTargets : public TweenTargets {
  public:
    struct Body {
        Vec3 position;
        Quat rotation = Quat::identity();
    };
    // The lookup uses find() so that asking about an unknown id does not create a body. The false
    // result is how the system learns that a target is gone.
    bool transform(TweenTargetId id, Vec3& position, Quat& rotation) override {
        const auto it = bodies.find(id);
        if (it == bodies.end()) {
            return false;
        }
        position = it->second.position;
        rotation = it->second.rotation;
        return true;
    }
    // Unlike the lookup above, this creates a body for an unknown id. A stray write to a vanished
    // target therefore shows up as a new entry in the map.
    void setPosition(TweenTargetId id, Vec3 position) override { bodies[id].position = position; }

    std::map<TweenTargetId, Body> bodies;
};

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, EndsExactlyAndNeverGoesBack) {
    const Ease curve = GetParam();
    // The ends are compared exactly, not nearly, so that a finished move lands on its goal without
    // a remainder. Times outside 0 to 1 are clamped to the nearer end.
    EXPECT_EQ(ease(curve, 0.0f), 0.0f);
    EXPECT_EQ(ease(curve, 1.0f), 1.0f);
    EXPECT_EQ(ease(curve, -1.0f), 0.0f);
    EXPECT_EQ(ease(curve, 2.0f), 1.0f);
    float previous = 0;
    for (int i = 1; i <= 1000; ++i) {
        const float v = ease(curve, i / 1000.0f);
        EXPECT_GE(v, previous);
        previous = v;
    }
}

// Cases named after the Ease values, in their order.
std::string easeCaseName(const ::testing::TestParamInfo<Ease>& info) {
    // The enum value is the index, so a new Ease value needs its name at the same position here.
    constexpr const char* kNames[] = {"Linear", "InQuad",  "OutQuad",  "InOutQuad",
                                      "InExpo", "OutExpo", "InOutExpo"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Curves, EveryEase,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad,
                                           Ease::InOutQuad, Ease::InExpo, Ease::OutExpo,
                                           Ease::InOutExpo),
                         easeCaseName);

TEST(Ease, ExponentialInOutIsSymmetricAboutTheMiddle) {
    EXPECT_FLOAT_EQ(ease(Ease::InOutExpo, 0.5f), 0.5f);
    for (const float t : {0.05f, 0.2f, 0.4f}) {
        // Symmetry about (0.5, 0.5) means that the values at t and 1 - t add up to 1, for example
        // those at 0.2 and 0.8.
        EXPECT_NEAR(ease(Ease::InOutExpo, t) + ease(Ease::InOutExpo, 1.0f - t), 1.0f, 1e-6f);
    }
    EXPECT_LT(ease(Ease::InOutExpo, 0.1f), 0.01f) << "slow start";
}

// The helicopter's step: every frame whose yaw lies in 20..30 degrees asks for the same move.
struct OrbitCase {
    float speed;     // degrees per second
    float startYaw;  // degrees
    float seconds;   // of simulated frames, after which the last step is let finish
    int expectedSteps;

    friend void PrintTo(const OrbitCase& c, std::ostream* os) { *os << c.speed << " deg/s"; }
};

class HelicopterOrbit : public ::testing::TestWithParam<OrbitCase> {};

// A step occupies its target for 0.1 s of delay plus 1 s of movement. At 36 deg/s the window lasts
// 0.28 s, so one step fits. At 5 deg/s it lasts 2 s, and a second step is accepted after 1.1 s.
// Parked for 5 s, steps begin at about 0, 1.1, 2.2, 3.3 and 4.4 s, which makes five.
TEST_P(HelicopterOrbit, RequestsCollapseIntoWholeSteps) {
    const OrbitCase c = GetParam();
    FakeTargets targets;
    targets.bodies[1] = {{0, 10, 0}, Quat::identity()};
    TweenSystem tweens(targets);
    const float dt = 1.0f / 60;
    MoveRequest step;
    step.target = 1;
    step.offset = {0, -2.5f, 0};
    step.ease = Ease::InOutExpo;
    step.delay = 0.1f;

    float yaw = c.startYaw;
    int accepted = 0;
    for (int frame = 0; frame * dt < c.seconds; ++frame) {
        yaw = wrapDegrees(yaw + c.speed * dt);
        // The request is made only inside the window, since && stops before moveBy() otherwise. A
        // dropped request returns an invalid handle and is not counted.
        if (yaw >= 20 && yaw <= 30 && tweens.moveBy(step).valid()) {
            ++accepted;
        }
        EXPECT_LE(tweens.activeCount(), 1);
        tweens.update(dt);
    }
    // Two more seconds without requests are longer than the 1.1 s of a step, so one accepted in
    // the last frame still finishes.
    for (int frame = 0; frame < 120; ++frame) {
        tweens.update(dt);
    }
    EXPECT_EQ(accepted, c.expectedSteps);
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_NEAR(targets.bodies[1].position.y, 10 - 2.5f * c.expectedSteps, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Passes, HelicopterOrbit,
                         ::testing::Values(OrbitCase{36, 0, 10,
                                                     1},  // one turn; the window lasts 0.28 s
                                           OrbitCase{5, 15, 8, 2},  // the window lasts 2 s
                                           OrbitCase{0, 25, 5, 5}),
                         rf::test::PrintedParamName());  // parked in the window: one step per 1.1 s

TEST(TweenDropRule, OnlyAnIdenticalWaitingOrRunningMoveIsDropped) {
    FakeTargets targets;
    targets.bodies[1] = {};
    targets.bodies[2] = {};
    TweenSystem tweens(targets);
    MoveRequest up;
    up.target = 1;
    up.offset = {0, 1, 0};
    up.delay = 0.5f;

    const TweenHandle first = tweens.moveBy(up);
    ASSERT_TRUE(first.valid());
    EXPECT_FALSE(tweens.moveBy(up).valid()) << "waiting out its delay";
    // The first move waits until 0.5 s and runs until 1.5 s. At 0.6 s it is under way, and the
    // later update brings the time to 1.6 s, when it has ended.
    tweens.update(0.6f);
    EXPECT_FALSE(tweens.moveBy(up).valid()) << "running";

    MoveRequest other = up;
    other.target = 2;
    EXPECT_TRUE(tweens.moveBy(other).valid()) << "another target";
    MoveRequest longer = up;
    longer.duration = 2;
    EXPECT_TRUE(tweens.moveBy(longer).valid()) << "other options";

    tweens.update(1.0f);
    EXPECT_FALSE(tweens.isActive(first));
    // The longer move still runs on the same target at this point, so what blocks a request is an
    // equal one, not a busy target.
    EXPECT_TRUE(tweens.moveBy(up).valid()) << "after the first has ended";
}

TEST(TweenSystem, LocalOffsetsFollowTheTargetsAxesAsTheMoveStarts) {
    FakeTargets targets;
    // With this rotation the local offset (0, -2, 0) points along -Z in the world, while the
    // second move keeps the world's -Y. Both act on one body and their progress adds up, giving
    // (0, -2, -2).
    targets.bodies[1] = {{0, 0, 0}, Quat::angleAxis(90, Vec3::right())};  // local up is +Z
    TweenSystem tweens(targets);
    MoveRequest down;
    down.target = 1;
    down.offset = {0, -2, 0};
    MoveRequest world = down;
    world.space = TweenSpace::World;
    tweens.moveBy(down);
    tweens.moveBy(world);
    // Both moves are under way before the body is turned, so their directions are already settled.
    tweens.update(0.5f);
    targets.bodies[1].rotation = Quat::identity();  // turning later does not bend the move
    tweens.update(0.5f);
    expectNear(targets.bodies[1].position, {0, -2, -2});
}

struct LoopCase {
    TweenLoop loop;
    int loops;
    float seconds;
    float expectedY;
    bool stillActive;

    friend void PrintTo(const LoopCase& c, std::ostream* os) {
        *os << static_cast<int>(c.loop) << " x" << c.loops << " at " << c.seconds << " s";
    }
};

class TweenLooping : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLooping, EndsWhereTheLastPassEnds) {
    const LoopCase c = GetParam();
    FakeTargets targets;
    targets.bodies[1] = {};
    TweenSystem tweens(targets);
    MoveRequest r;
    r.target = 1;
    r.offset = {0, 4, 0};
    r.loop = c.loop;
    r.loops = c.loops;
    const TweenHandle h = tweens.moveBy(r);
    // Eight steps make a second. 0.125 has an exact binary form, so the time adds up without error
    // and a pass ends exactly on a step.
    for (int i = 0; i < static_cast<int>(c.seconds * 8); ++i) {
        tweens.update(0.125f);
    }
    EXPECT_NEAR(targets.bodies[1].position.y, c.expectedY, 1e-4f);
    EXPECT_EQ(tweens.isActive(h), c.stillActive);
}

// One pass covers 4 units in 1 s. Restart at 2.5 s is half way through its third pass, at 2.
// PingPong counts each direction as a pass: two passes end back at 0, three end at 4.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenLooping,
    ::testing::Values(LoopCase{TweenLoop::None, 0, 0.5f, 2, true},
                      LoopCase{TweenLoop::None, 0, 3, 4, false},
                      LoopCase{TweenLoop::Restart, 3, 2.5f, 2, true},  // back to 0, then half way
                      LoopCase{TweenLoop::Restart, 3, 5, 4, false},
                      LoopCase{TweenLoop::PingPong, 0, 1.5f, 2, true},  // half way back
                      LoopCase{TweenLoop::PingPong, 2, 5, 0, false},
                      LoopCase{TweenLoop::PingPong, 3, 5, 4, false}),
    rf::test::PrintedParamName());

TEST(TweenSystem, TimeScaleZeroHoldsEverythingAndAVanishedTargetEndsItsMoves) {
    FakeTargets targets;
    targets.bodies[1] = {};
    TweenSystem tweens(targets);
    MoveRequest r;
    r.target = 1;
    r.offset = {1, 0, 0};
    r.delay = 0.1f;
    const TweenHandle h = tweens.moveBy(r);
    for (int i = 0; i < 100; ++i) {
        // Steps of zero length use up none of the delay, however many there are.
        tweens.update(0.0f);
    }
    EXPECT_EQ(targets.bodies[1].position, Vec3::zero());
    EXPECT_TRUE(tweens.isActive(h));

    // With the map empty the next lookup fails. The 0.5 s step is long enough to pass the 0.1 s
    // delay, so the move would otherwise have begun to write.
    targets.bodies.clear();
    tweens.update(0.5f);
    EXPECT_FALSE(tweens.isActive(h));
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_TRUE(targets.bodies.empty()) << "nothing written to a target that is gone";
}

TEST(TweenSystem, CancelKeepsTheProgressAndRejectsBadRequests) {
    FakeTargets targets;
    targets.bodies[1] = {};
    TweenSystem tweens(targets);
    MoveRequest r;
    r.target = 1;
    r.offset = {0, 0, 2};
    const TweenHandle h = tweens.moveBy(r);
    tweens.update(0.25f);
    tweens.cancel(h);
    tweens.update(1.0f);
    // A quarter of the way along 2 units is 0.5, and the full second after the cancel adds
    // nothing.
    EXPECT_NEAR(targets.bodies[1].position.z, 0.5f, 1e-6f);
    EXPECT_FALSE(tweens.isActive(h));
    const TweenHandle reused = tweens.moveBy(r);
    // The new move gets the same index, yet the old handle stays inactive: an index alone does not
    // identify a move.
    EXPECT_EQ(reused.index, h.index);
    EXPECT_FALSE(tweens.isActive(h)) << "an old handle stays dead when its slot is reused";
    tweens.cancelTarget(1);
    EXPECT_FALSE(tweens.isActive(reused));

    // The target has no moves left, so these refusals come from the bad values and not from the
    // rule against duplicates. Each request starts from a good copy with one field spoiled.
    MoveRequest bad = r;
    bad.duration = 0;
    EXPECT_FALSE(tweens.moveBy(bad).valid());
    bad = r;
    bad.delay = -1;
    EXPECT_FALSE(tweens.moveBy(bad).valid());
}

}  // namespace
}  // namespace rf
