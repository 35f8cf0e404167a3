// Rigid bodies on scene objects: the simulation writes their poses back, objects moved by code
// (or by a parent) are pushed before the next step, fields are live, fast bodies do not tunnel,
// and colliders join and leave bodies as the hierarchy says.
#include <gtest/gtest.h>

#include <functional>

#include "physics_scene_support.h"

namespace rf {
namespace {

using test::PhysicsScene;

struct RestCase {
    const char* name;
    std::function<void(SceneObject&)> addShape;
    uint8_t freeze;
    float restHeight;  // of the object's origin on a floor whose top is y = 0
};

class RestingBody : public PhysicsScene, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingBody, DroppedOnABoxComesToRestOnItsTop) {
    const RestCase& c = GetParam();
    floor();
    SceneObject& body = scene().createObject("body");
    body.transform().setPosition({0, 3, 0});
    c.addShape(body);
    Rigidbody& rb = *body.addComponent<Rigidbody>();
    rb.constraints.bits = c.freeze;

    runSeconds(5);
    EXPECT_NEAR(body.transform().position().y, c.restHeight, 0.03f);
    EXPECT_NEAR(body.transform().position().x, 0, 0.01f);
    EXPECT_LT(rb.velocity().length(), 0.05f);
    EXPECT_TRUE(rb.isSleeping());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingBody,
    ::testing::Values(
        RestCase{"Sphere", [](SceneObject& o) { o.addComponent<SphereCollider>(); }, 0, 0.5f},
        RestCase{"Box", [](SceneObject& o) { o.addComponent<BoxCollider>(); }, 0, 0.5f},
        // Upright, held so by the frozen rotation: its centre is half its height up.
        RestCase{"UprightCapsule", [](SceneObject& o) { o.addComponent<CapsuleCollider>(); },
                 kFreezeRotation, 1.0f},
        // A child collider lower than the body's origin: the origin rests that much higher.
        RestCase{"ChildBox",
                 [](SceneObject& o) {
                     SceneObject& part = o.scene().createObject("part", &o);
                     part.transform().setLocalPosition({0, -0.25f, 0});
                     part.addComponent<BoxCollider>();
                 },
                 0, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, AFastBulletStopsAtAThinWall) {
    SceneObject& wall = staticBox("wall", {10, 0, 0}, {0.1f, 4, 4});
    test::EventLog& log = logOn(wall, "wall");
    SceneObject& bullet = ball("bullet", {0, 0, 0}, 0.05f);
    Rigidbody& rb = *bullet.getComponent<Rigidbody>();
    rb.useGravity = false;
    rb.mass = 0.01f;
    rb.setVelocity({400, 0, 0});  // 8 m per step

    runFrames(10);
    EXPECT_LT(bullet.transform().position().x, 10.0f);
    ASSERT_FALSE(log.collisions.empty()) << "the wall never felt the bullet";
    EXPECT_EQ(test::journal().front(), "wall enter bullet");
}

TEST_F(PhysicsScene, AKinematicBodyMovedByItsParentIsPushedBeforeTheNextStep) {
    SceneObject& zone = staticBox("zone", {0, 0, 5}, {2, 2, 2}, true);
    logOn(zone, "zone");
    SceneObject& carrier = scene().createObject("carrier");
    SceneObject& sensor = scene().createObject("sensor", &carrier);
    sensor.transform().setLocalPosition({0, 0, 1});
    sensor.addComponent<SphereCollider>()->radius = 0.25f;
    sensor.addComponent<Rigidbody>()->isKinematic = true;
    runFrames(2);
    EXPECT_TRUE(test::journal().empty());

    // The parent moves between steps: the very next step must see the sensor inside the zone.
    carrier.transform().setPosition({0, 0, 4});
    runFrames(1);
    EXPECT_EQ(test::journal(), (std::vector<std::string>{"zone trigger-enter sensor"}));

    carrier.transform().rotate(Vec3::up(), 180);  // the sensor swings out of the zone
    runFrames(1);
    EXPECT_EQ(test::journal().back(), "zone trigger-exit sensor");
}

TEST_F(PhysicsScene, FieldsReachTheWorldBeforeTheNextOperation) {
    SceneObject& crate = ball("crate", {0, 0, 0});
    Rigidbody& rb = *crate.getComponent<Rigidbody>();
    rb.isKinematic = true;
    runFrames(5);
    EXPECT_EQ(crate.transform().position(), Vec3::zero()) << "kinematic: gravity does not pull";

    // A pooled bullet: made dynamic and fired in the same call.
    rb.isKinematic = false;
    rb.useGravity = false;
    rb.setVelocity({0, 0, 5});
    runFrames(1);
    EXPECT_NEAR(crate.transform().position().z, 0.1f, 1e-4f);
    EXPECT_NEAR(crate.transform().position().y, 0, 1e-6f);
}

TEST_F(PhysicsScene, AnObjectPlacedByCodeTeleportsItsBody) {
    floor();
    SceneObject& crate = ball("crate", {0, 0.5f, 0});
    Rigidbody& rb = *crate.getComponent<Rigidbody>();
    rb.setVelocity({3, 0, 0});
    runFrames(1);
    crate.transform().setPosition({-5, 4, 2});
    runFrames(1);
    // Teleported, then one step of the motion it kept.
    EXPECT_NEAR(crate.transform().position().x, -5 + 3 * test::kStepSeconds, 0.02f);
    EXPECT_NEAR(crate.transform().position().z, 2, 1e-4f);
    EXPECT_GT(crate.transform().position().y, 3.9f);
}

TEST_F(PhysicsScene, MovePositionSweepsAKinematicBodyAndPushesWhatIsInTheWay) {
    floor();
    SceneObject& pusher = staticBox("pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody& rb = *pusher.addComponent<Rigidbody>();
    rb.isKinematic = true;
    SceneObject& crate = ball("crate", {0, 0.5f, 0});
    runFrames(5);

    for (int i = 1; i <= 50; ++i) {
        rb.movePosition({-2 + 0.04f * i, 0.5f, 0});
        runFrames(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0, 1e-4f) << "the object takes the target pose";
    EXPECT_GT(crate.transform().position().x, 0.9f) << "the crate was pushed ahead of it";
    EXPECT_GT(crate.getComponent<Rigidbody>()->velocity().x, 0.5f);
}

TEST_F(PhysicsScene, BodiesBelowMovingBodiesKeepTheirOwnMotion) {
    // A body under another body: writing the parent moves the child's object, which must then be
    // put back where the simulation has it. Registered child first, so order is not luck.
    SceneObject& top = scene().createObject("top");
    top.transform().setPosition({0, 10, 0});
    SceneObject& below = scene().createObject("below", &top);
    below.transform().setLocalPosition({2, 0, 0});
    below.addComponent<SphereCollider>();
    below.addComponent<Rigidbody>()->useGravity = false;
    top.addComponent<SphereCollider>();
    top.addComponent<Rigidbody>();

    runSeconds(1);
    EXPECT_LT(top.transform().position().y, 6.0f);
    EXPECT_NEAR(below.transform().position().y, 10, 1e-3f);
    EXPECT_NEAR(below.transform().position().x, 2, 1e-3f);
}

TEST_F(PhysicsScene, CollidersJoinTheNearestBodyAboveThemAndLeaveItWhenItGoes) {
    SceneObject& crate = staticBox("crate", {0, 5, 0}, {1, 1, 1});
    SceneObject& handle = scene().createObject("handle", &crate);
    handle.transform().setLocalPosition({0.75f, 0, 0});
    SphereCollider& knob = *handle.addComponent<SphereCollider>();
    knob.radius = 0.25f;
    BoxCollider& shell = *crate.getComponent<BoxCollider>();
    EXPECT_EQ(knob.attachedRigidbody(), nullptr);

    Rigidbody& rb = *crate.addComponent<Rigidbody>();
    EXPECT_EQ(knob.attachedRigidbody(), &rb);
    EXPECT_EQ(shell.attachedRigidbody(), &rb);
    runSeconds(0.5f);
    EXPECT_NEAR(knob.bounds().centre.x, 0.75f, 1e-3f) << "the knob moves with the crate";
    EXPECT_LT(knob.bounds().centre.y, 4.0f);

    scene().destroyImmediate(rb);
    EXPECT_EQ(knob.attachedRigidbody(), nullptr);
    const float y = handle.transform().position().y;
    runSeconds(0.5f);
    EXPECT_NEAR(knob.bounds().centre.y, y, 1e-4f) << "left static where it was";
    EXPECT_NEAR(handle.transform().position().y, y, 1e-6f);
}

// The push visits only what moved: a collider under a body follows the body, a move between
// the two, and the body's scale, each by the very next step (found by a ray, which reads the
// world rather than the component).
TEST_F(PhysicsScene, AttachedCollidersFollowTheirBodyMovesInBetweenAndItsScale) {
    SceneObject& enemy = scene().createObject("enemy");
    enemy.addComponent<Rigidbody>()->isKinematic = true;
    SceneObject& bone = scene().createObject("bone", &enemy);
    SceneObject& hit = scene().createObject("hit", &bone);
    hit.transform().setLocalPosition({1, 0, 0});
    BoxCollider& box = *hit.addComponent<BoxCollider>();
    box.size = {0.2f, 0.2f, 0.2f};
    const auto struckAt = [&](Vec3 p) {
        RaycastHit h;
        return Physics::raycast(p + Vec3{0, 5, 0}, Vec3::down(), h, 10) && h.collider.get() == &box;
    };
    runFrames(1);
    EXPECT_TRUE(struckAt({1, 0, 0}));

    enemy.transform().setPosition({0, 0, 3});
    runFrames(1);
    EXPECT_TRUE(struckAt({1, 0, 3}));
    bone.transform().setLocalPosition({0, 0, 1});
    runFrames(1);
    EXPECT_TRUE(struckAt({1, 0, 4}));
    EXPECT_FALSE(struckAt({1, 0, 3}));
    enemy.transform().setLocalScale({2, 2, 2});
    runFrames(1);
    EXPECT_TRUE(struckAt({2, 0, 5}));
    EXPECT_TRUE(struckAt({2.15f, 0, 5})) << "the box grew with the body";
}

TEST_F(PhysicsScene, ComponentsWithoutASystemStayOutOfAnyWorld) {
    engine.removeSystem(physics);
    SceneObject& crate = ball("crate", {0, 2, 0});
    Rigidbody& rb = *crate.getComponent<Rigidbody>();
    rb.setVelocity({1, 0, 0});
    rb.addForce({0, 100, 0});
    EXPECT_FALSE(rb.inWorld());
    EXPECT_FALSE(crate.getComponent<SphereCollider>()->inWorld());
    EXPECT_EQ(crate.getComponent<SphereCollider>()->bounds().centre, (Vec3{0, 2, 0}));
    EXPECT_EQ(rb.velocity(), Vec3::zero());
    EXPECT_EQ(physics.colliderCount(), 0u);
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, Vec3::down(), hit));
    EXPECT_FALSE(warned("Physics"));
}

}  // namespace
}  // namespace rf
