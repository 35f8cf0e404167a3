/*
 * Drives agents across navigation meshes held in one world and checks where they stand, how fast
 * they move and what they report about their paths. A test creates a mesh, builds a floor into it,
 * creates an agent, gives it a destination and then steps the world with update. Meshes and agents
 * are reached through ids, and an id stops working once its object is destroyed. Planning shows
 * its result at once, while movement and binding to a newly built mesh happen in update. The
 * fixture supplies a walled floor with an island, and the later tests build worlds of their own.
 */
#include "platform/navigation/nav_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>

#include "nav_test_scenes.h"

namespace rf {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// The surface sits a cell height or two above the triangles.
constexpr float kSurfaceSlack = 0.1f;

// Leaves out the vertical part, so following the small height changes of the surface does not
// count as speed.
float flatSpeed(Vec3 v) {
    return Vec2{v.x, v.z}.length();
}

class NavAgentTest : public testing::Test {
  protected:
    // Googletest makes a new fixture object for each test, so agents and meshes do not carry over
    // from one test to the next.
    void SetUp() override { floor = addFloor({.wall = true, .island = true}); }

    // The mesh starts empty in the world and is built in place through the pointer. EXPECT is used
    // because a function that returns a value cannot use ASSERT.
    NavMeshId addFloor(test::FloorLayout layout) {
        const NavMeshId id = world.createMesh();
        const NavGeometry g = test::testFloor(layout);
        EXPECT_TRUE(world.mesh(id)->build(g.vertices, g.indices));
        return id;
    }

    // Steps as long as the time before the step is under the limit, so run(kDt) makes exactly one
    // update. For longer times rounding in the sum can add a step, which is why the tests leave
    // margins.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            world.update(kDt);
        }
    }

    NavWorld world;
    NavMeshId floor;
};

// The agent is created 0.3 above the floor and is placed on the surface without an update. With no
// path, the destination reads as the agent's own position and the remaining distance is zero, so a
// zero distance alone does not mean that a goal was reached.
TEST_F(NavAgentTest, FreshAgentStandsOnTheMeshWithNoPathAndNoDistance) {
    const NavAgentId agent = world.createAgent({0, 0.3f, -5});

    EXPECT_TRUE(world.isOnMesh(agent));
    EXPECT_EQ(world.meshOf(agent), floor);
    EXPECT_NEAR(world.position(agent).y, 0, kSurfaceSlack);
    EXPECT_EQ(world.remainingDistance(agent), 0.0f);
    EXPECT_FALSE(world.hasPath(agent));
    EXPECT_FALSE(world.pathPending(agent));
    EXPECT_EQ(world.pathStatus(agent), NavPathStatus::Invalid);
    EXPECT_EQ(world.velocity(agent), Vec3::zero());
    EXPECT_EQ(world.destination(agent), world.position(agent));
}

// No update runs in this test, so the length, status and corners must be ready when setDestination
// returns. The expected route starts from the agent's position on the surface, not from the point
// it was created at, since the world plans from there.
TEST_F(NavAgentTest, ANewDestinationShowsItsFullLengthAtOnce) {
    const NavAgentId agent = world.createAgent({0, 0, -5});
    const NavMesh& mesh = *world.mesh(floor);
    Vec3 expected[16], corners[16];

    ASSERT_TRUE(world.setDestination(agent, {0, 0, 5}));
    EXPECT_TRUE(world.hasPath(agent));
    EXPECT_EQ(world.pathStatus(agent), NavPathStatus::Complete);
    const NavPathResult around = mesh.findPath(world.position(agent), {0, 0, 5}, expected, 16);
    EXPECT_NEAR(world.remainingDistance(agent), around.length, 1e-3f);
    ASSERT_EQ(world.path(agent, corners, 16), around.cornerCount);
    for (int i = 0; i < around.cornerCount; ++i) {
        EXPECT_NEAR(distance(corners[i], expected[i]), 0, 1e-3f) << "corner " << i;
    }

    // Re-targeted within the same call: the value is the new path's, not the old one's.
    ASSERT_TRUE(world.setDestination(agent, {8, 0, -5}));
    EXPECT_NEAR(world.remainingDistance(agent), 8, 0.01f);
    EXPECT_EQ(world.calculatePath(agent, {0, 0, 5}, corners, 16).status, NavPathStatus::Complete);
    EXPECT_NEAR(world.remainingDistance(agent), 8, 0.01f);  // calculatePath changes nothing
}

TEST_F(NavAgentTest, WalksAroundTheWallAndStopsExactlyOnTheDestination) {
    const NavAgentId agent = world.createAgent({0, 0, -5});
    ASSERT_TRUE(world.setDestination(agent, {0, 0, 5}));
    // The destination as the world stores it, on the surface. The exact comparison at the end
    // would not hold against the raw point that was asked for.
    const Vec3 goal = world.destination(agent);
    const float speed = world.settings(agent)->speed;

    // Negative means not arrived yet; only the first frame with nothing left is recorded.
    float arrivedAt = -1;
    float topSpeed = 0;
    // Runs well past the arrival, so the checks after the loop also show that the agent stays on
    // its goal and does not drift or swing about it.
    for (float t = 0; t < 12; t += kDt) {
        world.update(kDt);
        const Vec3 p = world.position(agent);
        // Tests against the wall's own box, 6 by 0.25 from its middle, without the clearance.
        // Checking after each step catches a shortcut that the final position would hide.
        ASSERT_FALSE(std::abs(p.x) < 6 && std::abs(p.z) < 0.25f) << "inside the wall at t=" << t;
        ASSERT_NEAR(p.y, 0, kSurfaceSlack);
        topSpeed = std::max(topSpeed, flatSpeed(world.velocity(agent)));
        if (arrivedAt < 0 && world.remainingDistance(agent) == 0.0f) {
            arrivedAt = t;
        }
    }

    EXPECT_GT(arrivedAt, 0);
    EXPECT_LT(arrivedAt, 7);  // about 16.5 m at 3.5 m/s, plus speeding up and braking
    EXPECT_LE(topSpeed, speed + 1e-3f);
    // The lower bound shows that the agent really gets up to its full speed; the upper bound alone
    // would pass for one that crawls.
    EXPECT_GT(topSpeed, speed - 0.1f);
    EXPECT_EQ(world.position(agent), goal);
    EXPECT_EQ(world.remainingDistance(agent), 0.0f);
    EXPECT_EQ(world.velocity(agent), Vec3::zero());
}

struct StopCase {
    const char* name;
    float stoppingDistance;
    bool autoBraking;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class NavAgentStopping : public NavAgentTest, public testing::WithParamInterface<StopCase> {};

// The route runs 16 straight along x = -8, clear of the wall's end, so only stopping is tested.
// The remaining distance is still measured to the destination: with a stopping distance of 1.5 it
// must settle at 1.5, not at zero. Unlike resetPath, stopping short keeps the path.
TEST_P(NavAgentStopping, StopsShortByTheStoppingDistanceAndReportsTheTrueRemainder) {
    const StopCase& c = GetParam();
    const NavAgentId agent = world.createAgent({-8, 0, -8});
    // The pointer reaches the agent's live settings, so a write takes effect without another call.
    world.settings(agent)->stoppingDistance = c.stoppingDistance;
    world.settings(agent)->autoBraking = c.autoBraking;
    ASSERT_TRUE(world.setDestination(agent, {-8, 0, 8}));

    // Keeps the smallest remainder seen, so an agent that overshot and came back would be caught
    // although it ends in the right place.
    float closest = std::numeric_limits<float>::infinity();
    for (float t = 0; t < 8; t += kDt) {
        world.update(kDt);
        closest = std::min(closest, world.remainingDistance(agent));
    }

    EXPECT_NEAR(world.remainingDistance(agent), c.stoppingDistance, 0.02f);
    EXPECT_GT(closest, c.stoppingDistance - 0.02f);
    EXPECT_EQ(world.velocity(agent), Vec3::zero());
    EXPECT_TRUE(world.hasPath(agent));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavAgentStopping,
    testing::Values(StopCase{"Half", 0.5f, true}, StopCase{"MoreThanOne", 1.5f, true},
                    StopCase{"NoBraking", 0.5f, false}, StopCase{"NoBrakingToTheEnd", 0.0f, false}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(NavAgentTest, AWrittenVelocityMovesTheAgentThatFrame) {
    const NavAgentId agent = world.createAgent({0, 0, -5});
    const float startY = world.position(agent).y;

    // Without a path: it moves by exactly what was written, then coasts to rest.
    world.setVelocity(agent, {2, 0, 0});
    // One step of a quarter second at 2 m/s moves the agent 0.5, with no limit from acceleration
    // on a written velocity.
    world.update(0.25f);
    EXPECT_NEAR(world.position(agent).x, 0.5f, 1e-4f);
    EXPECT_NEAR(world.position(agent).z, -5, 1e-4f);
    EXPECT_NEAR(world.velocity(agent).x, 2, 1e-3f);
    world.update(0.25f);  // braking at 8 m/s² from 2 m/s takes exactly this frame
    // The position has not changed, so the speed is lowered before the move: 2 - 8 * 0.25 = 0
    // leaves nothing to travel in this step.
    EXPECT_NEAR(world.position(agent).x, 0.5f, 1e-4f);

    // Pushed into the wall: it stops on the mesh at the wall's clearance.
    world.setVelocity(agent, {0, 0, 20});
    world.update(0.5f);
    EXPECT_NEAR(world.position(agent).z, -0.75f, 0.15f);
    EXPECT_NEAR(world.position(agent).y, startY, kSurfaceSlack);

    // With a path, a zero velocity written every frame holds it; letting go, it walks on.
    ASSERT_TRUE(world.setDestination(agent, {8, 0, -5}));
    const Vec3 held = world.position(agent);
    // The velocity has to be written before each update, because a written value lasts for one
    // step only; after the loop the path takes over again.
    for (int i = 0; i < 30; ++i) {
        world.setVelocity(agent, Vec3::zero());
        world.update(kDt);
    }
    EXPECT_EQ(world.position(agent), held);
    run(0.5f);
    EXPECT_GT(distance(world.position(agent), held), 0.3f);
}

// Both agents walk 10 along +x on opposite sides of the wall, and only one may turn. At 90 degrees
// per second the first 0.1 s gives 9 degrees, and the full quarter turn needs one second, well
// within the run that follows.
TEST_F(NavAgentTest, TurnsTowardsItsTravelAtItsAngularSpeed) {
    NavAgentSettings turning;
    turning.angularSpeed = 90;
    const NavAgentId agent = world.createAgent({-5, 0, -5}, turning);
    NavAgentSettings fixed = turning;
    fixed.updateRotation = false;
    const NavAgentId still = world.createAgent({-5, 0, 5}, fixed);
    ASSERT_TRUE(world.setDestination(agent, {5, 0, -5}));  // along +x; both face +z
    ASSERT_TRUE(world.setDestination(still, {5, 0, 5}));

    world.update(0.1f);
    EXPECT_NEAR(angleBetween(world.rotation(agent), Quat::identity()), 9, 0.01f);

    run(2);
    const Vec3 facing = world.rotation(agent) * Vec3::forward();
    EXPECT_NEAR(facing.x, 1, 1e-3f);
    EXPECT_EQ(world.rotation(still), Quat::identity());
    EXPECT_GT(world.position(still).x, -2);  // it did walk
}

// Stopping is a setting, not a change to the path: the remainder stays at 16 while the agent is
// held, and clearing the flag lets it walk on without a new destination.
TEST_F(NavAgentTest, StoppedHoldsStillAndKeepsItsPath) {
    const NavAgentId agent = world.createAgent({-8, 0, -8});
    ASSERT_TRUE(world.setDestination(agent, {-8, 0, 8}));
    world.settings(agent)->stopped = true;
    const Vec3 start = world.position(agent);

    run(1);
    EXPECT_EQ(world.position(agent), start);
    EXPECT_TRUE(world.hasPath(agent));
    EXPECT_NEAR(world.remainingDistance(agent), 16, 0.01f);

    world.settings(agent)->stopped = false;
    run(1);
    EXPECT_LT(world.remainingDistance(agent), 14);
}

// A point off the mesh and a NaN are both refused before anything changes. The old length and goal
// are compared exactly, since they should be untouched and not planned again.
TEST_F(NavAgentTest, RefusedDestinationsKeepTheOldPathAndResetClearsIt) {
    const NavAgentId agent = world.createAgent({0, 0, -5});
    ASSERT_TRUE(world.setDestination(agent, {0, 0, 5}));
    const float length = world.remainingDistance(agent);
    const Vec3 goal = world.destination(agent);

    EXPECT_FALSE(world.setDestination(agent, {40, 0, 0}));
    EXPECT_FALSE(world.setDestination(agent, {0, 0, std::numeric_limits<float>::quiet_NaN()}));
    EXPECT_EQ(world.remainingDistance(agent), length);
    EXPECT_EQ(world.destination(agent), goal);

    world.resetPath(agent);
    EXPECT_FALSE(world.hasPath(agent));
    EXPECT_EQ(world.remainingDistance(agent), 0.0f);
    EXPECT_EQ(world.pathStatus(agent), NavPathStatus::Invalid);
    EXPECT_EQ(world.destination(agent), world.position(agent));
}

// setDestination returns true for a goal it can only approach, so a caller that cares has to read
// the path status. The remainder counts to the end of the partial path, at 10 - 0.5 = 9.5, and
// reaches zero there although the island is still some way off.
TEST_F(NavAgentTest, AnUnreachableIslandLeadsToTheNearestEdge) {
    const NavAgentId agent = world.createAgent({0, 0, -5});
    ASSERT_TRUE(world.setDestination(agent, {16, 0, 0}));
    EXPECT_EQ(world.pathStatus(agent), NavPathStatus::Partial);

    run(6);
    EXPECT_NEAR(world.position(agent).x, 9.5f, 0.2f);
    EXPECT_EQ(world.remainingDistance(agent), 0.0f);
    EXPECT_EQ(world.velocity(agent), Vec3::zero());
}

// The warp drops the speed but keeps the destination, and the path is planned again from the new
// place: from z = 4 to z = 5 leaves 1. A refused warp leaves both position and path alone.
TEST_F(NavAgentTest, WarpMovesAtOnceAndReplansOrRefuses) {
    const NavAgentId agent = world.createAgent({0, 0, -5});
    ASSERT_TRUE(world.setDestination(agent, {0, 0, 5}));
    run(0.5f);

    ASSERT_TRUE(world.warp(agent, {0, 0, 4}));
    EXPECT_NEAR(world.position(agent).z, 4, 1e-3f);
    EXPECT_EQ(world.velocity(agent), Vec3::zero());
    EXPECT_NEAR(world.remainingDistance(agent), 1, 0.01f);

    EXPECT_FALSE(world.warp(agent, {50, 0, 0}));
    EXPECT_NEAR(world.position(agent).z, 4, 1e-3f);
    EXPECT_TRUE(world.hasPath(agent));
}

TEST_F(NavAgentTest, AgentsFollowTheirMeshThroughRebuildsAndDestruction) {
    const NavAgentId agent = world.createAgent({0, 0, -5});
    ASSERT_TRUE(world.setDestination(agent, {0, 0, 5}));
    EXPECT_GT(world.remainingDistance(agent), 15);

    // Another surface moved into the slot, built as many times as the one it replaces.
    const NavGeometry open = test::testFloor({});
    NavMesh replacement;
    ASSERT_TRUE(replacement.build(open.vertices, open.indices));
    *world.mesh(floor) = std::move(replacement);
    // Moving from a mesh leaves the source empty, so the surface has one owner.
    EXPECT_TRUE(replacement.isEmpty());
    // No update has run since the surface was swapped, so asking about the path is enough to bring
    // it up to date. A build count kept inside each mesh would not reveal this swap, as both were
    // built once.
    EXPECT_TRUE(world.hasPath(agent));
    EXPECT_NEAR(world.remainingDistance(agent), 10, 0.01f);  // re-planned without the wall

    const NavGeometry walled = test::testFloor({.wall = true});
    ASSERT_TRUE(world.mesh(floor)->build(walled.vertices, walled.indices));
    EXPECT_GT(world.remainingDistance(agent), 15);  // and again after a rebuild

    // The agent outlives its mesh: it loses its path, refuses destinations and keeps its last
    // position through updates until another surface turns up there.
    world.destroyMesh(floor);
    EXPECT_FALSE(world.isValid(floor));
    EXPECT_EQ(world.mesh(floor), nullptr);
    EXPECT_FALSE(world.isOnMesh(agent));
    EXPECT_FALSE(world.hasPath(agent));
    EXPECT_FALSE(world.setDestination(agent, {0, 0, 5}));
    const Vec3 parked = world.position(agent);
    run(0.5f);
    EXPECT_EQ(world.position(agent), parked);

    const NavMeshId rebuilt = addFloor({});
    EXPECT_NE(rebuilt, floor);  // the slot is reused under a new generation
    // A single update is enough for the parked agent to bind to the new floor beneath it.
    run(kDt);
    EXPECT_TRUE(world.isOnMesh(agent));
    EXPECT_EQ(world.meshOf(agent), rebuilt);
}

// Creating an agent where there is no surface still gives an id. It refuses destinations until an
// update after the build binds it, so the order in which meshes and agents are made is free.
TEST(NavAgentBinding, AnAgentCreatedBeforeItsMeshBindsOnceTheMeshIsBuilt) {
    NavWorld world;
    const NavAgentId agent = world.createAgent({1, 0, 1});
    EXPECT_FALSE(world.isOnMesh(agent));
    EXPECT_FALSE(world.setDestination(agent, {3, 0, 3}));

    const NavMeshId floor = world.createMesh();
    const NavGeometry g = test::testFloor({});
    ASSERT_TRUE(world.mesh(floor)->build(g.vertices, g.indices));
    world.update(kDt);
    EXPECT_EQ(world.meshOf(agent), floor);
    EXPECT_TRUE(world.setDestination(agent, {3, 0, 3}));
}

TEST(NavAgentBinding, StackedFloorsKeepTheirOwnAgents) {
    NavWorld world;
    const NavMeshId lower = world.createMesh();
    const NavMeshId upper = world.createMesh();
    for (const auto& [id, height] : {std::pair{lower, 0.0f}, std::pair{upper, 2.5f}}) {
        const NavGeometry g = test::testFloor({.height = height});
        ASSERT_TRUE(world.mesh(id)->build(g.vertices, g.indices));
    }
    // The nearer floor wins: 0.9 is 0.9 above the lower one and 1.6 below the upper one.
    EXPECT_EQ(world.findMesh({0, 0.9f, 0}), lower);
    EXPECT_EQ(world.findMesh({0, 2.4f, 0}), upper);

    const NavAgentId below = world.createAgent({0, 0.05f, 0});
    const NavAgentId above = world.createAgent({0, 2.55f, 0});
    ASSERT_EQ(world.meshOf(below), lower);
    ASSERT_EQ(world.meshOf(above), upper);
    // A goal between the floors: each agent walks to it on its own floor.
    ASSERT_TRUE(world.setDestination(below, {6, 1.2f, 6}));
    ASSERT_TRUE(world.setDestination(above, {6, 1.2f, 6}));
    for (int i = 0; i < 300; ++i) {
        world.update(kDt);
        ASSERT_NEAR(world.position(below).y, 0, kSurfaceSlack);
        ASSERT_NEAR(world.position(above).y, 2.5f, kSurfaceSlack);
    }
    EXPECT_EQ(world.remainingDistance(below), 0.0f);
    EXPECT_EQ(world.remainingDistance(above), 0.0f);
    EXPECT_NEAR(world.position(above).x, 6, 1e-3f);

    // Placed by code on the other floor, it binds to that floor.
    ASSERT_TRUE(world.warp(above, {-3, 0.1f, -3}));
    EXPECT_EQ(world.meshOf(above), lower);
    // The old path belonged to the upper mesh, so it is dropped here, unlike after a warp within
    // one mesh.
    EXPECT_FALSE(world.hasPath(above));
}

TEST(NavAgentSurface, AgentsClimbARampOntoAPlatform) {
    NavWorld world;
    NavGeometry g = test::testFloor({});
    g.addBox(Mat4::identity(), {6, 0.5f, 0}, {4, 1, 4});  // platform, top at 1
    // The ramp rises 1 over a run of 4 and meets the platform's edge at x = 4, so the height at x
    // is x / 4, for example 0.5 at x = 2.
    const Vec3 ramp[] = {{0, 0, -2}, {0, 0, 2}, {4, 1, 2}, {4, 1, -2}};
    const int rampIndices[] = {0, 1, 2, 0, 2, 3};
    g.addTriangles(ramp, rampIndices, Mat4::identity());
    const NavMeshId floor = world.createMesh();
    ASSERT_TRUE(world.mesh(floor)->build(g.vertices, g.indices));

    const NavAgentId agent = world.createAgent({-5, 0, 0});
    ASSERT_TRUE(world.setDestination(agent, {6, 1, 0}));
    EXPECT_EQ(world.pathStatus(agent), NavPathStatus::Complete);
    for (int i = 0; i < 300; ++i) {
        world.update(kDt);
        const Vec3 p = world.position(agent);
        // Leaves out the last 0.5 at both ends, where the ramp meets the level floor and the
        // platform.
        if (p.x > 0.5f && p.x < 3.5f) {
            ASSERT_NEAR(p.y, p.x / 4, kSurfaceSlack) << "off the ramp's surface at x=" << p.x;
        }
    }
    EXPECT_EQ(world.remainingDistance(agent), 0.0f);
    EXPECT_NEAR(world.position(agent).y, 1, kSurfaceSlack);
}

// The second agent takes over the index of the first, so only the rest of the id tells them apart.
// Calls with the old id do nothing, or return false or null, and may not touch the agent now in
// that slot. A default-made id is null and not valid.
TEST(NavAgentIds, StaleIdsAreInertAndNeverAliasANewAgent) {
    NavWorld world;
    const NavAgentId first = world.createAgent({0, 0, 0});
    world.destroyAgent(first);
    const NavAgentId second = world.createAgent({0, 0, 0});

    EXPECT_FALSE(world.isValid(first));
    EXPECT_TRUE(world.isValid(second));
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second, first);
    EXPECT_EQ(world.agentCount(), 1);
    EXPECT_EQ(world.settings(first), nullptr);
    EXPECT_FALSE(world.setDestination(first, {1, 0, 1}));
    EXPECT_FALSE(world.warp(first, {1, 0, 1}));
    world.setVelocity(first, {1, 0, 0});
    world.destroyAgent(first);  // a second destruction is harmless
    EXPECT_TRUE(world.isValid(second));
    EXPECT_TRUE(NavAgentId{}.isNull());
    EXPECT_FALSE(world.isValid(NavAgentId{}));
}

TEST(NavAgentDeterminism, TheSameInputsGiveTheSameSteps) {
    // Each call builds its world from nothing, so no state passes from one walk to the other.
    auto walk = [] {
        NavWorld world;
        const NavMeshId floor = world.createMesh();
        const NavGeometry g = test::testFloor({.wall = true});
        world.mesh(floor)->build(g.vertices, g.indices);
        // Start and goal mirror each other through the middle of the wall, so the ways round its
        // two ends are equally long, and the choice between them must be repeatable too.
        const NavAgentId agent = world.createAgent({1, 0, -6});
        world.setDestination(agent, {-1, 0, 6});
        // 200 steps are about 3.3 s, under 12 m at 3.5 m/s on a route of nearly 18 m. The
        // positions are compared in mid-walk, where a difference would still show; at the goal
        // both walks would agree anyway.
        for (int i = 0; i < 200; ++i) {
            world.update(kDt);
        }
        return world.position(agent);
    };
    EXPECT_EQ(walk(), walk());
}

}  // namespace
}  // namespace rf
