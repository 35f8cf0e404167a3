// Joints: a falling chain holds together, limits hold, break force breaks.
#include <cmath>

#include "param_name.h"
#include "physics_fixture.h"

namespace rf {
namespace {

// Signed angle in degrees of `rotation` about the unit `axis` (left-hand rule).
float turnAbout(Quat rotation, Vec3 axis) {
    const Quat q = rotation.normalized();
    // The quaternion's vector part is the turn axis scaled by the sine of half the angle, so the
    // dot product keeps only the share about this axis.
    const float along = dot(Vec3{q.x, q.y, q.z}, axis);
    // atan2 keeps the sign of the turn. A 40 degree turn gives 0.342 and 0.940, hence a half angle
    // of 20 and a result of 40; a turn of -10 gives -10.
    return 2.0f * std::atan2(along, q.w) * kRadToDeg;
}

TEST_F(PhysicsTest, ChainOfThreeBodiesFallsAndHoldsTogether) {
    floor();
    // Three 1 m capsules end to end along X at height 4, joined at x = 0.5 and x = 1.5.
    BodyId links[3];
    for (int i = 0; i < 3; ++i) {
        // The final 0 lays the capsule along X. Link i then runs from i - 0.5 to i + 0.5, so
        // neighbouring ends meet exactly at the two anchors.
        links[i] = body({static_cast<float>(i), 4, 0}, ColliderShape::capsule({}, 0.2f, 1.0f, 0));
    }
    JointDesc hinge;
    hinge.kind = JointKind::Hinge;
    hinge.bodyA = links[1];
    hinge.bodyB = links[0];
    hinge.anchor = {0.5f, 4, 0};
    hinge.axis = Vec3::forward();
    ASSERT_TRUE(world.isValid(world.createJoint(hinge)));
    JointDesc cone;
    cone.kind = JointKind::ConeTwist;
    cone.bodyA = links[2];
    cone.bodyB = links[1];
    cone.anchor = {1.5f, 4, 0};
    cone.axis = Vec3::right();
    ASSERT_TRUE(world.isValid(world.createJoint(cone)));
    // A sideways kick at the free end of the last link swings the chain out of line, so the joints
    // are loaded by more than a level fall.
    world.addForceAt(links[2], {0, 0, 3}, {2.5f, 4, 0}, PushMode::Impulse);

    run(3.0f);
    const auto end = [&](int link, float side) {
        const PhysicsPose p = world.bodyPose(links[link]);
        return p.position + p.rotation * Vec3{0.5f * side, 0, 0};
    };
    // Follows the joint's anchor as seen from each link. Both points began at the same place, so
    // any gap between them is how far the joint has come apart.
    EXPECT_LT(distance(end(0, 1), end(1, -1)), 0.02f);
    EXPECT_LT(distance(end(1, 1), end(2, -1)), 0.02f);
    for (const BodyId link : links) {
        EXPECT_LT(world.bodyPose(link).position.y, 0.5f) << "the chain lies on the floor";
    }
}

struct LimitCase {
    JointKind kind;
    float torque;    // about +X
    float expected;  // the limit the turn stops at, degrees
    friend void PrintTo(const LimitCase& c, std::ostream* os) {
        *os << (c.kind == JointKind::Hinge ? "hinge" : "cone twist") << " torque " << c.torque;
    }
};

class JointLimitTest : public PhysicsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(JointLimitTest, TurnStopsAtTheLimit) {
    // A bar held to the world by its joint, twisted hard about the joint's axis (+X) without
    // gravity; limits are the bar's turn relative to the world.
    const LimitCase& c = GetParam();
    const BodyId bar = body({0, 0, 0}, ColliderShape::box({}, {1, 0.2f, 0.2f}));
    world.setUseGravity(bar, false);
    JointDesc j;
    j.kind = c.kind;
    j.bodyA = bar;
    j.axis = Vec3::right();
    j.useLimits = true;
    // Both pairs of limits get the same range, so one description serves the hinge and the cone
    // twist cases alike.
    j.lowLimit = -10;
    j.highLimit = 40;
    j.twistLow = -10;
    j.twistHigh = 40;
    world.createJoint(j);
    for (int i = 0; i < 100; ++i) {
        // The torque is added again before each step for 2 s. At 20 rad/s² a free bar passes 40
        // degrees in under 0.3 s, so the bar spends most of the run pressed against its limit.
        world.addTorque(bar, {c.torque, 0, 0}, PushMode::Acceleration);
        world.step(kStep);
    }
    EXPECT_NEAR(turnAbout(world.bodyPose(bar).rotation, Vec3::right()), c.expected, 3.0f);
    EXPECT_LT(distance(world.bodyPose(bar).position, Vec3::zero()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JointLimitTest,
                         ::testing::Values(LimitCase{JointKind::Hinge, 20, 40},
                                           LimitCase{JointKind::Hinge, -20, -10},
                                           LimitCase{JointKind::ConeTwist, 20, 40},
                                           LimitCase{JointKind::ConeTwist, -20, -10}),
                         rf::test::PrintedParamName());

TEST_F(PhysicsTest, JointBreaksUnderMoreThanItsBreakForce) {
    const BodyId weight = body({0, 5, 0}, ColliderShape::box({}, {1, 1, 1}), 10.0f);
    JointDesc j;
    j.kind = JointKind::Fixed;
    j.bodyA = weight;
    j.anchor = {0, 5.5f, 0};
    j.breakForce = 50.0f;  // below the weight's 98 N
    const JointId joint = world.createJoint(j);
    bool reported = false;
    // The joint may break in any of these steps, so the broken list is read after each one and the
    // flag stays set once the joint has appeared.
    for (int i = 0; i < 10; ++i) {
        world.step(kStep);
        for (JointId broken : world.brokenJoints()) {
            reported = reported || broken == joint;
        }
    }
    EXPECT_TRUE(reported);
    EXPECT_TRUE(world.isJointBroken(joint));
    // Half a second of free fall is about 1.2 m, which brings the weight from 5 to below 4. A
    // joint that still held would keep it near 5.
    run(0.5f);
    EXPECT_LT(world.bodyPose(weight).position.y, 4.0f);
}

TEST_F(PhysicsTest, DestroyingABodyDestroysItsJoints) {
    const BodyId a = sphere({0, 5, 0});
    const BodyId b = sphere({1, 5, 0});
    JointDesc j;
    j.kind = JointKind::Fixed;
    j.bodyA = a;
    j.bodyB = b;
    j.anchor = {0.5f, 5, 0};
    const JointId joint = world.createJoint(j);
    world.destroyBody(b);
    EXPECT_FALSE(world.isValid(joint));
    run(0.5f);
    // Shows that the surviving body is free. Had the joint lived on as a tie to the world, this
    // sphere would still hang at y = 5.
    EXPECT_LT(world.bodyPose(a).position.y, 4.5f);
}

}  // namespace
}  // namespace rf
