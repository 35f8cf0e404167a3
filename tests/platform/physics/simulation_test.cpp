// Bodies under gravity, forces in their four modes, explosions, swept motion, kinematic pushes.
#include "param_name.h"
#include "physics_fixture.h"

namespace rf {
namespace {

TEST_F(PhysicsTest, DroppedSphereComesToRestOnBoxAndSleeps) {
    floor();
    const BodyId ball = sphere({0, 3, 0});
    // Long enough to land and settle; the centre then rests one radius, 0.5, above the floor.
    // Falling asleep needs more quiet time, hence the longer second run.
    run(1.0f);
    EXPECT_NEAR(world.bodyPose(ball).position.y, 0.5f, 0.02f);
    EXPECT_LT(world.velocity(ball).length(), 0.05f);
    run(3.0f);
    EXPECT_TRUE(world.isSleeping(ball));
    world.wakeUp(ball);
    // Waking takes effect at once, without a step.
    EXPECT_FALSE(world.isSleeping(ball));
}

TEST_F(PhysicsTest, BodyPoseIsItsOriginEvenWithAnOffsetCollider) {
    // A box hanging 1 m to the side of the body's origin: the origin, not the box, is reported,
    // and the centre of mass sits in the box.
    floor();
    BodyDesc b;
    b.pose.position = {0, 2, 0};
    const BodyId id = world.createBody(b);
    ColliderDesc c;
    c.shape = ColliderShape::box({1, 0, 0}, {1, 1, 1});
    c.body = id;
    world.createCollider(c);
    // The body was created without a collider. Attaching one has to move the centre of mass before
    // a step is run.
    EXPECT_NEAR(world.centreOfMass(id).x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.bodyPose(id).position.x, 0.0f, 1e-4f);
    run(2.0f);
    EXPECT_NEAR(world.centreOfMass(id).y, 0.5f, 0.03f);
    // Measured against the centre of mass, so a small slide along the floor does no harm: the
    // origin must stay 1 m to the side of the box.
    EXPECT_NEAR(world.bodyPose(id).position.x, world.centreOfMass(id).x - 1.0f, 0.02f);
}

struct ForceCase {
    PushMode mode;
    float expectedSpeed;  // after one 0.02 s step, for (2, 0, 0) on a 2 kg body
    // GoogleTest finds this by argument-dependent lookup and uses it to print a case. kModes is
    // indexed by the value of the mode, so its order has to follow that of PushMode.
    friend void PrintTo(const ForceCase& c, std::ostream* os) {
        constexpr const char* kModes[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
        *os << kModes[static_cast<int>(c.mode)];
    }
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ActsInTheNextStepWithItsScaling) {
    const BodyId id = body({0, 10, 0}, ColliderShape::sphere({}), 2.0f);
    // Without gravity the push is the only thing that changes the velocity, so a second step must
    // leave it as it was.
    world.setUseGravity(id, false);
    world.addForce(id, {2, 0, 0}, GetParam().mode);
    world.step(kStep);
    EXPECT_NEAR(world.velocity(id).x, GetParam().expectedSpeed, 1e-4f);
    world.step(kStep);
    EXPECT_NEAR(world.velocity(id).x, GetParam().expectedSpeed, 1e-4f) << "pushes last one step";
}

// Force and Impulse divide by the 2 kg mass, and Force and Acceleration are scaled by the step.
// With a 0.02 s step, the same (2, 0, 0) gives 0.02, 0.04, 1 and 2 m/s in turn.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{PushMode::Force, 2.0f / 2 * kStep},
                                           ForceCase{PushMode::Acceleration, 2.0f * kStep},
                                           ForceCase{PushMode::Impulse, 2.0f / 2},
                                           ForceCase{PushMode::VelocityChange, 2.0f}),
                         rf::test::PrintedParamName());

TEST_F(PhysicsTest, ForceAtPositionAlsoTurnsTheBody) {
    const BodyId id = sphere({0, 10, 0});
    world.setUseGravity(id, false);
    // The point is 1 m along +X from the sphere's centre, so the impulse both moves and turns it.
    // The result is read without a step, as an impulse changes the velocity at once.
    world.addForceAt(id, {0, 0, 1}, {1, 10, 0}, PushMode::Impulse);
    EXPECT_NEAR(world.velocity(id).z, 1.0f, 1e-4f);
    // Pushing +Z at +X turns +X towards +Z: about -Y, as +Y turns +Z towards +X.
    EXPECT_LT(world.angularVelocity(id).y, -0.1f);
}

TEST_F(PhysicsTest, FrozenAxesDoNotMove) {
    const BodyId id = sphere({0, 10, 0});
    world.setFreeze(id, kFreezePositionY | kFreezeRotation);
    // Applied 1 m off centre along Z with an upward part, so it would lift and spin the body if
    // the freeze did not hold. Only the X part is left: about 1 m/s for 0.5 s, hence the 0.4 m
    // bound below.
    world.addForceAt(id, {1, 1, 0}, {0, 10, 1}, PushMode::Impulse);
    run(0.5f);
    EXPECT_NEAR(world.bodyPose(id).position.y, 10.0f, 1e-4f);
    EXPECT_GT(world.bodyPose(id).position.x, 0.4f);
    EXPECT_EQ(world.angularVelocity(id), Vec3::zero());
}

TEST_F(PhysicsTest, ExplosionPushesAwayAndWeakensLinearlyWithDistance) {
    // Unit spheres in a line from an explosion at the origin with radius 10; their nearest
    // points are 1.5, 3.5 and 9.5 m away, and a fourth sits out of reach.
    const float radius = 10.0f;
    const float strength = 20.0f;
    const float distances[] = {1.5f, 3.5f, 9.5f, 10.5f};
    for (float d : distances) {
        // The centre is put one radius beyond d, so the sphere's nearest point is exactly d from
        // the explosion.
        const BodyId id = sphere({d + 0.5f, 0, 0});
        world.setUseGravity(id, false);
        world.addExplosion(id, strength, {0, 0, 0}, radius, 0.0f, PushMode::VelocityChange);
        // Strength falls from full at the centre to nothing at the radius: 20 x (1 - 0.15) = 17 at
        // 1.5 m, 13 at 3.5 m and 1 at 9.5 m. Beyond the radius there is no push at all. Falloff is
        // measured to the nearest point, not to the centre.
        const float expected = d < radius ? strength * (1 - d / radius) : 0.0f;
        EXPECT_NEAR(world.velocity(id).x, expected, 1e-3f) << "at " << d;
        EXPECT_NEAR(world.velocity(id).y, 0.0f, 1e-4f);
    }
}

TEST_F(PhysicsTest, ExplosionUpwardsModifierLifts) {
    const BodyId id = sphere({3, 0, 0});
    world.setUseGravity(id, false);
    world.addExplosion(id, 10.0f, {0, 0, 0}, 10.0f, 2.0f, PushMode::Impulse);
    const Vec3 v = world.velocity(id);
    EXPECT_GT(v.x, 0.0f);
    // Aimed from (0, -2, 0) at the nearest point (2.5, 0, 0).
    EXPECT_NEAR(v.y / v.x, 2.0f / 2.5f, 1e-3f);
}

TEST_F(PhysicsTest, FastSmallSphereDoesNotPassThroughThinWall) {
    staticBox({5, 0, 0}, {0.2f, 10, 10});
    // Fires a bullet along X at 400 m/s, which is 8 m in a 0.02 s step, while the wall fills only
    // x 4.9 to 5.1. Without swept motion the bullet goes from 0 to 8 and never overlaps the wall
    // at the end of a step.
    const auto fire = [&](bool continuous) {
        BodyDesc b;
        b.useGravity = false;
        b.continuousCollision = continuous;
        b.velocity = {400, 0, 0};
        const BodyId id = world.createBody(b);
        ColliderDesc c;
        c.shape = ColliderShape::sphere({}, 0.05f);
        c.body = id;
        world.createCollider(c);
        run(0.2f);
        // Read before destroyBody, after which the id is no longer valid.
        const float x = world.bodyPose(id).position.x;
        world.destroyBody(id);
        return x;
    };
    EXPECT_LT(fire(true), 5.0f);
    EXPECT_GT(fire(false), 5.0f) << "the wall is thin enough to need swept motion";
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsOwnerAndPushesDynamicOnes) {
    floor();
    ColliderId pusherCollider;
    const BodyId pusher =
        body({-2, 0.5f, 0}, ColliderShape::box({}, {1, 1, 1}), 1.0f, &pusherCollider);
    world.setKinematic(pusher, true);
    const BodyId ball = sphere({0, 0.5f, 0});
    run(0.5f);
    for (int i = 1; i <= 50; ++i) {
        // Each target is worked out from the start, not added to the last one, so rounding does
        // not build up: 50 moves of 0.06 m end at x = 1. The move is given before the step that
        // carries it out.
        world.moveBody(pusher, {{-2 + i * 0.06f, 0.5f, 0}, {}});
        world.step(kStep);
    }
    EXPECT_NEAR(world.bodyPose(pusher).position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.bodyPose(pusher).position.y, 0.5f, 1e-4f) << "no gravity on kinematic";
    // The box's front face ends at x = 1.5, so a ball that started at 0 has to have been driven
    // along.
    EXPECT_GT(world.bodyPose(ball).position.x, 1.4f) << "pushed ahead of the box";
}

TEST_F(PhysicsTest, KinematicSwitchHoldsTheBodyAndReleasesItWhereItWasPut) {
    // A pooled bullet: parked as kinematic, moved to the muzzle, released with a velocity.
    const BodyId bullet = sphere({0, 5, 0}, 0.05f);
    // Lets the bullet pick up speed first, so that the checks below show that the switch to
    // kinematic clears it.
    run(0.2f);
    world.setKinematic(bullet, true);
    const Vec3 parked = world.bodyPose(bullet).position;
    run(0.5f);
    EXPECT_EQ(world.bodyPose(bullet).position, parked);
    EXPECT_EQ(world.velocity(bullet), Vec3::zero());
    world.setBodyPose(bullet, {{10, 2, 0}, {}});
    world.setKinematic(bullet, false);
    // Velocity is set after the release, because a kinematic body is held at zero. From there 20
    // m/s for 0.1 s gives the 2 m checked below.
    world.setVelocity(bullet, {0, 0, 20});
    run(0.1f);
    EXPECT_NEAR(world.bodyPose(bullet).position.z, 2.0f, 0.05f);
    EXPECT_NEAR(world.bodyPose(bullet).position.x, 10.0f, 1e-4f);
}

TEST_F(PhysicsTest, ColliderGivenABodyFallsAndMadeStaticAgainStays) {
    const ColliderId crate = staticBox({0, 5, 0}, {1, 1, 1});
    BodyDesc b;
    b.pose.position = {0, 5, 0};
    const BodyId id = world.createBody(b);
    // The empty pose puts the collider at the body's origin, which is where the crate already
    // stood.
    world.setColliderBody(crate, id, {});
    EXPECT_EQ(world.colliderBody(crate), id);
    run(0.5f);
    EXPECT_LT(world.colliderBounds(crate).centre.y, 4.0f);
    // A null body makes the collider static again. The pose is now a world pose and replaces the
    // old one whole, so the scale is written out too.
    world.setColliderBody(crate, {}, {{0, 1, 0}, {}, {1, 1, 1}});
    run(0.5f);
    EXPECT_NEAR(world.colliderBounds(crate).centre.y, 1.0f, 1e-5f);
    QueryHit hit;
    ASSERT_TRUE(world.raycast({0, 3, 0}, {0, -1, 0}, 5, hit));
    EXPECT_EQ(hit.collider, crate);
    EXPECT_TRUE(hit.body.isNull());
}

TEST_F(PhysicsTest, TriggerOnABodyMovesWithIt) {
    const BodyId id = sphere({0, 5, 0});
    ColliderDesc d;
    // The trigger's centre is 1 m above the body's, while the body's own sphere ends 0.5 m above
    // it. A 0.1 m overlap there can touch only the trigger, and only if it fell along with the
    // body.
    d.shape = ColliderShape::sphere({0, 1, 0}, 0.3f);
    d.body = id;
    d.trigger = true;
    const ColliderId hearing = world.createCollider(d);
    run(0.5f);
    const Vec3 above = world.bodyPose(id).position + Vec3{0, 1, 0};
    EXPECT_LT(above.y, 5.0f);
    ColliderId found[4];
    ASSERT_EQ(world.overlapSphere(above, 0.1f, found, 4), 1);
    EXPECT_EQ(found[0], hearing);
}

TEST_F(PhysicsTest, DragSlowsPerSecond) {
    const BodyId id = sphere({0, 10, 0});
    world.setUseGravity(id, false);
    world.setDrag(id, 1.0f);
    world.setVelocity(id, {10, 0, 0});
    world.step(kStep);
    // Drag divides the velocity by 1 + drag x step: 10 / 1.02 = 9.8039. The tolerance is tight
    // enough to tell this from multiplying by 1 - 0.02, which gives 9.8.
    EXPECT_NEAR(world.velocity(id).x, 10.0f / (1 + kStep), 1e-4f);
}

TEST_F(PhysicsTest, DestroyedBodyLeavesItsCollidersAsStaticAndItsHandleInvalid) {
    ColliderId collider;
    const BodyId id = sphere({0, 5, 0}, 0.5f, &collider);
    run(0.5f);
    // Taken while the handle is still valid; it is the height at which the collider must stay.
    const float y = world.bodyPose(id).position.y;
    world.destroyBody(id);
    EXPECT_FALSE(world.isValid(id));
    // The collider's own handle outlives the body and reports a null one.
    EXPECT_TRUE(world.colliderBody(collider).isNull());
    run(0.5f);
    EXPECT_NEAR(world.colliderBounds(collider).centre.y, y, 1e-4f);
}

}  // namespace
}  // namespace rf
