// Bad numbers and stale handles are reported once and change nothing.
#include <functional>
#include <limits>
#include <vector>

#include "physics_fixture.h"

namespace rf {
namespace {

// Runs a table of bad calls against a small scene, a ball above a floor, and checks that each is
// reported by a single warning while the ball still falls and lands. A table entry is a name and a
// function that gets the world and the ball. The parameterised test builds the scene, calls the
// function twice, counts warnings, simulates, then queries around the origin. Some entries hold
// their own EXPECTs for a query that must find nothing. A new entry has to stand being called
// twice on one world.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct BadInput {
    const char* name;
    // Does something wrong near the origin, where the probes below look.
    std::function<void(PhysicsWorld&, BodyId ball)> act;
};

ColliderDesc boxAt(Vec3 position, Vec3 size) {
    ColliderDesc d;
    d.shape = ColliderShape::box({}, size);
    d.pose.position = position;
    return d;
}

const BadInput kBadInputs[] = {
    {"ZeroSizeBox",
     [](PhysicsWorld& w, BodyId) {
         w.createCollider(boxAt({}, {1, 0, 1}));
     }},
    {"NegativeSizeBox",
     [](PhysicsWorld& w, BodyId) {
         w.createCollider(boxAt({}, {1, -1, 1}));
     }},
    {"ZeroRadiusSphere",
     [](PhysicsWorld& w, BodyId) {
         ColliderDesc d;
         d.shape = ColliderShape::sphere({}, 0);
         w.createCollider(d);
     }},
    {"CapsuleOnAFourthAxis",
     [](PhysicsWorld& w, BodyId) {
         ColliderDesc d;
         // The last argument picks the capsule's axis, with 0 for X, so 3 lies past the three that
         // exist.
         d.shape = ColliderShape::capsule({}, 0.5f, 2, 3);
         w.createCollider(d);
     }},
    {"NonFinitePose",
     [](PhysicsWorld& w, BodyId) {
         w.createCollider(boxAt({kNaN, 0, 0}, {1, 1, 1}));
     }},
    {"ZeroScale",
     [](PhysicsWorld& w, BodyId) {
         ColliderDesc d = boxAt({}, {1, 1, 1});
         d.pose.scale = {1, 0, 1};
         w.createCollider(d);
     }},
    {"MeshIndexPastItsVertices",
     [](PhysicsWorld& w, BodyId) {
         // Three corners allow indices 0 to 2, so the 3 below is one past the end.
         const Vec3 corners[] = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
         const uint32_t triangle[] = {0, 1, 3};
         ColliderDesc d;
         d.shape = ColliderShape::mesh(corners, triangle);
         w.createCollider(d);
     }},
    {"ColliderMovedToInfinity",
     [](PhysicsWorld& w, BodyId) {
         // The box starts out valid and well below the floor, clear of the ball and the probes, so
         // the move is the only bad call.
         const ColliderId box = w.createCollider(boxAt({0, -10, 0}, {1, 1, 1}));
         w.setColliderPose(box, {{0, kInf, 0}, {}, {1, 1, 1}});
     }},
    {"ShapeShrunkToNothing",
     [](PhysicsWorld& w, BodyId) {
         const ColliderId box = w.createCollider(boxAt({0, -10, 0}, {1, 1, 1}));
         // This move is valid and puts the box where the ball lands. The test passes only if the
         // zero size then takes the box out of play: a 1 m box left here would hold the ball at y
         // = 1 and raise the overlap count.
         w.setColliderPose(box, {{0, 0, 0}, {}, {1, 1, 1}});
         w.setColliderShape(box, ColliderShape::box({}, {0, 0, 0}));
     }},
    {"BodyPoseNaN",
     [](PhysicsWorld& w, BodyId ball) {
         w.setBodyPose(ball, {{kNaN, 0, 0}, {}});
     }},
    {"ForceNaN",
     [](PhysicsWorld& w, BodyId ball) {
         w.addForce(ball, {0, kNaN, 0});
     }},
    {"VelocityInfinite",
     [](PhysicsWorld& w, BodyId ball) {
         w.setVelocity(ball, {kInf, 0, 0});
     }},
    {"ExplosionWithoutRadius",
     [](PhysicsWorld& w, BodyId ball) {
         w.addExplosion(ball, 100, {0, 9, 0}, 0);
     }},
    {"StepNaN", [](PhysicsWorld& w, BodyId) { w.step(kNaN); }},
    {"StepNegative", [](PhysicsWorld& w, BodyId) { w.step(-0.02f); }},
    {"RayWithZeroDirection",
     [](PhysicsWorld& w, BodyId) {
         QueryHit hit;
         EXPECT_FALSE(w.raycast({0, 5, 0}, {0, 0, 0}, 10, hit));
     }},
    {"RayFromNaN",
     [](PhysicsWorld& w, BodyId) {
         QueryHit hits[4];
         EXPECT_EQ(w.raycastAll({kNaN, 5, 0}, {0, -1, 0}, 10, hits, 4), 0);
     }},
    {"SphereCastWithNegativeRadius",
     [](PhysicsWorld& w, BodyId) {
         QueryHit hit;
         EXPECT_FALSE(w.sphereCast({0, 5, 0}, -1, {0, -1, 0}, 10, hit));
     }},
    {"StaleHandle",
     [](PhysicsWorld& w, BodyId) {
         const ColliderId box = w.createCollider(boxAt({0, -10, 0}, {1, 1, 1}));
         w.destroyCollider(box);
         w.setColliderPose(box, {{0, 0, 0}, {}, {1, 1, 1}});
         EXPECT_FALSE(w.isValid(box));
     }},
};

class DegenerateInputTest : public PhysicsTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(DegenerateInputTest, IsReportedOnceAndIgnored) {
    // A ball resting on a floor at the origin, and a probe straight down onto it.
    floor();
    ColliderId ballCollider;
    const BodyId ball = sphere({0, 9, 0}, 0.5f, &ballCollider);
    GetParam().act(world, ball);
    // The second call repeats the mistake on the same world, and the total below must still be one
    // warning.
    GetParam().act(world, ball);
    int warnings = 0;
    for (const LogEntry& e : logEntries()) {
        warnings += e.level == LogLevel::Warning ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);

    // The ball drops 8.5 m, which takes about 1.3 s, so 3 s leaves time to settle.
    run(3.0f);
    const PhysicsPose pose = world.bodyPose(ball);
    EXPECT_TRUE(pose.position.isFinite() && pose.rotation.isFinite());
    EXPECT_NEAR(pose.position.y, 0.5f, 0.03f) << "the ball still falls and lands on the floor";
    QueryHit hit;
    ASSERT_TRUE(world.raycast({0.1f, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, ballCollider);
    std::vector<ColliderId> near(8);
    // The probe touches the floor's top and the ball's lowest point, both near y = 0. A leftover
    // collider at the origin would make the count 3, and the buffer of 8 has room to show it.
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, 0.2f, near.data(), 8), 2) << "the floor and the ball";
}

INSTANTIATE_TEST_SUITE_P(Inputs, DegenerateInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rf
