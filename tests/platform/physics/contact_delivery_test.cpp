// Contact and trigger callbacks: who hears them, in which order, what a Collision says, and what
// happens when a callback takes a collider out of the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scene_support.h"

namespace rf {
namespace {

using test::journal;
using test::PhysicsScene;
using test::withoutRepeats;
using Journal = std::vector<std::string>;

// Checks contact and trigger delivery through listeners that logOn attaches to scene objects. Each
// callback adds a line to one shared journal, which shows who was told and in what order, and the
// listener's own log keeps the Collision values for closer checks. Stay lines recur while a touch
// lasts, so several tests compare the journal through withoutRepeats, whereas the removal cases
// compare it raw. A listener's reaction runs inside its callback, which lets a test change the
// scene or fail while a step's events are still being delivered.
TEST_F(PhysicsScene, ContactsReachBothObjectsInOrderWithNormalsFacingTheReceiver) {
    SceneObject& ground = floor();
    test::EventLog& floorLog = logOn(ground, "floor");
    SceneObject& thrown = ball("ball", {0, 2, 0});  // lands at about 5.4 m/s
    test::EventLog& ballLog = logOn(thrown, "ball");
    Rigidbody& rb = *thrown.getComponent<Rigidbody>();
    runSeconds(1.5f);

    ASSERT_FALSE(ballLog.collisions.empty());
    const Collision& landed = ballLog.collisions.front();
    EXPECT_EQ(landed.struckObject(), &ground);
    EXPECT_FALSE(landed.rigidbody);
    EXPECT_EQ(landed.ownCollider.get(), thrown.getComponent<SphereCollider>());
    ASSERT_GE(landed.contactCount, 1);
    EXPECT_NEAR(landed.contacts[0].normal.y, 1, 1e-3f) << "out of the floor, towards the ball";
    EXPECT_NEAR(landed.contacts[0].point.y, 0, 0.02f);
    EXPECT_LT(landed.relativeVelocity.y, -3.0f) << "the ball was falling onto the floor";
    EXPECT_GT(landed.impulse.y, 0.0f) << "the floor pushed the ball up";

    const Collision& struck = floorLog.collisions.front();
    EXPECT_NEAR(struck.contacts[0].normal.y, -1, 1e-3f);
    EXPECT_EQ(struck.rigidbody.get(), &rb);
    EXPECT_EQ(struck.struckObject(), &thrown);
    EXPECT_GT(struck.relativeVelocity.y, 3.0f);

    // At 6 m/s the ball is still about 1.8 m up after half a second, so the journal ends with the
    // exits and has no second landing.
    rb.setVelocity({0, 6, 0});
    runSeconds(0.5f);
    EXPECT_EQ(withoutRepeats(journal()),
              (Journal{"floor enter ball", "ball enter floor", "floor stay ball", "ball stay floor",
                       "floor exit ball", "ball exit floor"}));
    EXPECT_EQ(ballLog.collisions.back().contactCount, 0);
}

TEST_F(PhysicsScene, ABodysChildColliderReportsToItsObjectAndToTheBodysOnceEach) {
    SceneObject& ground = floor();
    test::EventLog& floorLog = logOn(ground, "floor");
    SceneObject& crate = scene().createObject("crate");
    crate.transform().setPosition({0, 2, 0});
    // The body has no collider on its own object; the only one is on the lid below it.
    Rigidbody& rb = *crate.addComponent<Rigidbody>();
    // Disabled components hear contacts too.
    logOn(crate, "crate").setEnabled(false);
    SceneObject& lid = scene().createObject("lid", &crate);
    lid.addComponent<BoxCollider>();
    logOn(lid, "lid");
    runSeconds(1.0f);

    const Journal heard = withoutRepeats(journal());
    ASSERT_GE(heard.size(), 6u);
    // Only the first six lines are compared, since later ones depend on how the crate settles. The
    // collider's object hears each event before the body's object does.
    EXPECT_EQ(Journal(heard.begin(), heard.begin() + 6),
              (Journal{"floor enter lid", "lid enter floor", "crate enter floor", "floor stay lid",
                       "lid stay floor", "crate stay floor"}));
    const Collision& struck = floorLog.collisions.front();
    EXPECT_EQ(struck.object.get(), &lid);
    EXPECT_EQ(struck.bodyObject.get(), &crate);
    // With a body present the struck object is the body's, not the collider's; a floor without a
    // body is reported as itself.
    EXPECT_EQ(struck.struckObject(), &crate);
    EXPECT_EQ(struck.rigidbody.get(), &rb);
}

class TriggerOverlap : public PhysicsScene, public ::testing::WithParamInterface<bool> {};

TEST_P(TriggerOverlap, BothSidesHearEnterStayAndExit) {
    SceneObject& zone = staticBox("zone", {0, 0, 0}, {2, 1, 2}, true);
    logOn(zone, "zone");
    // Falls about 11 m in the 1.5 s, right through a zone that spans y = -0.5 to 0.5, so enter,
    // stay and exit all occur.
    SceneObject& falling = ball("noise", {0, 2, 0}, 0.25f);
    falling.getComponent<SphereCollider>()->isTrigger = GetParam();
    logOn(falling, "noise");
    runSeconds(1.5f);

    // The same journal is expected for both parameters: one trigger of the pair is enough, and a
    // second changes nothing.
    EXPECT_EQ(
        withoutRepeats(journal()),
        (Journal{"zone trigger-enter noise", "noise trigger-enter zone", "zone trigger-stay noise",
                 "noise trigger-stay zone", "zone trigger-exit noise", "noise trigger-exit zone"}));
}

INSTANTIATE_TEST_SUITE_P(SolidOrTrigger, TriggerOverlap, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TwoTriggers" : "Solid"; });

struct RemovalCase {
    const char* name;
    // What the floor's first listener does to the ball when it lands.
    void (*remove)(SceneObject& ball);
    Journal heard;  // the whole journal, for the landing and every step after it
};

class RemovedInACallback : public PhysicsScene,
                           public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovedInACallback, HearsNothingMoreAndSendsNoExit) {
    SceneObject& ground = floor();
    // Only 0.1 m above the floor, so it lands after about 0.14 s and leaves most of the second for
    // any stray stay or exit to show up.
    SceneObject& thrown = ball("ball", {0, 0.6f, 0});
    // Runs in the first of three listeners, so floor-2 and the ball are still waiting for this
    // event when the ball is removed. With immediate removal or deactivation they hear nothing;
    // with destruction at frame end they still do.
    logOn(ground, "floor").reaction = [&](std::string_view event) {
        if (event == "enter") {
            GetParam().remove(thrown);
        }
    };
    logOn(ground, "floor-2");
    logOn(thrown, "ball");
    runSeconds(1.0f);
    // Compared without dropping repeats, so one extra line fails the case.
    EXPECT_EQ(journal(), GetParam().heard);
    // Only the floor's collider may be left, whichever way the ball was removed.
    EXPECT_EQ(physics.colliderCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Removals, RemovedInACallback,
    ::testing::Values(
        RemovalCase{
            "ColliderRemovedAtOnce",
            [](SceneObject& b) { b.scene().destroyImmediate(*b.getComponent<SphereCollider>()); },
            {"floor enter ball"}},
        RemovalCase{
            "ObjectDeactivated", [](SceneObject& b) { b.setActive(false); }, {"floor enter ball"}},
        // Destruction waits for the end of the frame: this step's callbacks still run.
        RemovalCase{"ObjectDestroyedAtFrameEnd",
                    [](SceneObject& b) { destroy(b); },
                    {"floor enter ball", "floor-2 enter ball", "ball enter floor"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, AFaultInOneCallbackEndsThatCallbackOnly) {
    SceneObject& ground = floor();
    logOn(ground, "floor").reaction = [](std::string_view) {
        Ref<Rigidbody> none;
        // The reference is empty, so this call faults inside the callback.
        none->wakeUp();
    };
    logOn(ground, "floor-2");
    ball("ball", {0, 0.6f, 0});
    runFrames(10);
    ASSERT_GE(journal().size(), 2u);
    // The second listener on the same object still gets the event after the first one failed.
    EXPECT_EQ(journal()[1], "floor-2 enter ball");
    bool reported = false;
    // Searches the whole log, as the error that names the callback need not be the only entry.
    for (const LogEntry& e : logEntries()) {
        reported = reported || (e.level == LogLevel::Error &&
                                e.text.find("onCollisionEnter") != std::string::npos);
    }
    EXPECT_TRUE(reported);
}

TEST_F(PhysicsScene, IgnoredPairsNeitherTouchNorReport) {
    SceneObject& ground = floor();
    logOn(ground, "floor");
    SceneObject& ghost = ball("ghost", {0, 0.6f, 0});
    SceneObject& solid = ball("solid", {3, 0.6f, 0});
    // Ignoring applies to this pair of colliders only: the solid ball still rests on the same
    // floor, while the ghost falls through it.
    Physics::ignoreCollision(*ghost.getComponent<SphereCollider>(),
                             *ground.getComponent<BoxCollider>());
    runSeconds(1.0f);
    EXPECT_LT(ghost.transform().position().y, -1.0f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(withoutRepeats(journal()), (Journal{"floor enter solid", "floor stay solid"}));
}

}  // namespace
}  // namespace rf
