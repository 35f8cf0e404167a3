// A mission-like frame (bodies resting and pushed, a trigger sweeping through them, agents on
// patrol with kinematic bodies, queries every frame) runs every frame of the game: once the scene
// is steady it must not allocate.
#include <gtest/gtest.h>

#include "allocation_counter.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_registration.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace rf {
namespace {

// Measures heap allocations of whole engine frames in a scene that mixes physics and navigation.
// The runFrame lambda places the sweeper, issues three physics queries, runs the engine and adds
// up how far the first guard walked. Tally counts callbacks, while Patrol sends each guard back
// whenever its agent has arrived. After 600 warm-up frames the allocation counter must stay
// unchanged over 480 more, and the trigger count and walked distance prove that the scene was
// still busy during them.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Counts what it hears, as a game component reading contacts would.
class Tally : public Component {
  public:
    int contacts = 0;
    int triggers = 0;
    void onCollisionEnter(const Collision&) override { ++contacts; }
    void onCollisionStay(const Collision&) override { ++contacts; }
    void onTriggerEnter(Collider&) override { ++triggers; }
    void onTriggerExit(Collider&) override { ++triggers; }
};

// Walks between two points for ever.
class Patrol : public Component {
  public:
    Vec3 a, b;
    bool towardsB = true;
    void onFrame() override {
        // Dereferenced without a check, so a Patrol needs a NavMeshAgent on the same object.
        NavMeshAgent& agent = *getComponent<NavMeshAgent>();
        if (agent.remainingDistance() == 0) {
            // The flag flips before it is read: starting from true, the first destination is a,
            // and b comes next.
            towardsB = !towardsB;
            agent.setDestination(towardsB ? b : a);
        }
    }
};

TEST(SteadyFrame, AFrameOfPhysicsAgentsAndQueriesAllocatesNothing) {
    // The last check wants an empty log, so entries left by earlier tests must go first.
    clearLog();
    BuiltEngine built =
        buildEngine({.systems = {EngineSystemKind::Physics, EngineSystemKind::Navigation}});
    Engine& engine = built.engine();
    registerPhysicsTypes();
    registerNavigationTypes();
    TypeRegistry::global().add<Tally>("TestTally");
    TypeRegistry::global().add<Patrol>("TestPatrol");
    Scene& scene = engine.scene();

    SceneObject& level = scene.createObject("level");
    SceneObject& ground = scene.createObject("floor", &level);
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>()->size = {30, 1, 30};
    SceneObject& wall = scene.createObject("wall", &level);
    wall.transform().setPosition({0, 1, 6});
    // Spans x from -5 to 5 between the patrol ends at z = -3 and z = 10, so the four guards at x =
    // -4.5 to 4.5 cannot walk straight, while those at -7.5 and 7.5 start outside its width.
    wall.addComponent<BoxCollider>()->size = {10, 2, 0.5f};
    level.addComponent<NavMeshSurface>();

    for (int i = 0; i < 8; ++i) {
        SceneObject& ball = scene.createObject("ball");
        ball.transform().setPosition({-7.0f + 2.0f * static_cast<float>(i), 0.5f, -6});
        ball.addComponent<SphereCollider>();
        ball.addComponent<Rigidbody>();
        ball.addComponent<Tally>();
    }
    SceneObject& sweeper = scene.createObject("sweeper");
    BoxCollider& sweep = *sweeper.addComponent<BoxCollider>();
    sweep.size = {1, 1, 1};
    // As a trigger it reports the balls without pushing them out of the row.
    sweep.isTrigger = true;
    sweeper.addComponent<Rigidbody>()->isKinematic = true;
    Tally& swept = *sweeper.addComponent<Tally>();

    SceneObject* firstGuard = nullptr;
    for (int i = 0; i < 6; ++i) {
        SceneObject& guard = scene.createObject("guard");
        firstGuard = firstGuard != nullptr ? firstGuard : &guard;
        const float x = -7.5f + 3.0f * static_cast<float>(i);
        guard.transform().setPosition({x, 0, 0});
        guard.addComponent<CapsuleCollider>()->center = {0, 1, 0};
        guard.addComponent<Rigidbody>()->isKinematic = true;
        guard.addComponent<NavMeshAgent>();
        Patrol& patrol = *guard.addComponent<Patrol>();
        patrol.a = {x, 0, -3};
        patrol.b = {x, 0, 10};
    }

    RaycastHit hits[8];
    Ref<Collider> inRange[16];
    int frame = 0;
    float walked = 0;
    auto runFrame = [&] {
        const Vec3 was = firstGuard->transform().position();
        // The sweeper passes through the row of balls and back every 4 s.
        const float phase = static_cast<float>(frame % 240) / 240.0f;
        // A triangle wave over 240 frames: x is -9 at frame 0, 0 at frame 60, 9 at frame 120 and 0
        // again at frame 180.
        sweeper.transform().setPosition(
            {-9 + 18 * (phase < 0.5f ? 2 * phase : 2 - 2 * phase), 0.5f, -6});
        RaycastHit hit;
        Physics::raycast({0, 5, -6}, Vec3::down(), hit);
        // Runs from x = -9 to 11 along the row, whose eight balls start at x = -7 to 7.
        Physics::sphereCastAll({-9, 0.5f, -6}, 0.3f, Vec3::right(), hits, 8, 20);
        Physics::overlapSphere({0, 0, 0}, 8, inRange, 16);
        engine.runFrame(kFrameSeconds);
        // Sums the path frame by frame, so a guard that returns to its start still counts as
        // having walked.
        walked += distance(was, firstGuard->transform().position());
        ++frame;
    };
    for (int i = 0; i < 600; ++i) {
        runFrame();
    }
    const int triggersBefore = swept.triggers;
    // Reset so that only the measured frames count: 480 frames are 8 s, two full sweeps, and 20 m
    // in that time means an average above 2.5 m/s.
    walked = 0;
    const long before = test::allocationCount();
    for (int i = 0; i < 480; ++i) {
        runFrame();
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
    EXPECT_GT(swept.triggers, triggersBefore) << "the sweeper kept passing through the balls";
    EXPECT_GT(walked, 20.0f) << "the guards kept walking their rounds";
    EXPECT_TRUE(logEntries().empty());
}

}  // namespace
}  // namespace rf
