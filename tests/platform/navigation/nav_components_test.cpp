// NavMeshSurface and NavMeshAgent on a real engine: surfaces built from the colliders below
// them (one per floor), agents moving their objects, and both without an installed system.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_registration.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics_registration.h"

namespace rf {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// Builds its object's surface in its creation hook, as a floor of a cloned tower does.
class BuildOnCreate : public Component {
  public:
    bool built = false;
    // Needs a NavMeshSurface on the same object, as the pointer is used unchecked. The result is
    // kept for the test to read once cloning is over.
    void onCreate() override { built = getComponent<NavMeshSurface>()->buildNow(); }
};

// The engine gets a navigation system but no physics system. The physics types are registered all
// the same, because surfaces are built from box colliders.
class NavigationScene : public ::testing::Test {
  protected:
    NavigationScene() {
        clearLog();
        registerPhysicsTypes();
        registerNavigationTypes();
        TypeRegistry::global().add<BuildOnCreate>("TestBuildOnCreate");
    }

    Scene& scene() { return engine.scene(); }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrameSeconds);
        }
    }

    // The position is local to the parent, so a level that is placed elsewhere or cloned takes its
    // boxes along.
    static BoxCollider& box(SceneObject& parent, const char* name, Vec3 at, Vec3 size) {
        SceneObject& o = parent.scene().createObject(name, &parent);
        o.transform().setLocalPosition(at);
        BoxCollider& b = *o.addComponent<BoxCollider>();
        b.size = size;
        return b;
    }
    // A 20 x 20 floor (top at the level's origin) and a wall across its middle from x -6 to 6.
    static SceneObject& level(Scene& scene, const char* name, Vec3 origin,
                              SceneObject* parent = nullptr) {
        SceneObject& root = scene.createObject(name, parent);
        root.transform().setPosition(origin);
        box(root, "floor", {0, -0.1f, 0}, {20, 0.2f, 20});
        box(root, "wall", {0, 1, 0}, {12, 2, 0.5f});
        return root;
    }
    // The position is set before the agent is added, because the agent looks for a surface under
    // its object as soon as it is enabled.
    SceneObject& walker(Vec3 at) {
        SceneObject& o = scene().createObject("walker");
        o.transform().setPosition(at);
        o.addComponent<NavMeshAgent>();
        return o;
    }

    // Owns what the two references below point to, so it has to be declared before them.
    BuiltEngine built_ = buildEngine({.systems = {EngineSystemKind::Navigation}});
    Engine& engine = built_.engine();
    NavigationSystem& navigation = *built_.navigation();
};

TEST_F(NavigationScene, ASurfaceBuiltFromItsCollidersLeadsAroundTheWall) {
    SceneObject& root = level(scene(), "level", {0, 0, 0});
    // Neither of these closes a way round: a trigger volume and a disabled box.
    box(root, "zone", {8, 1, 0}, {4, 2, 0.5f}).isTrigger = true;
    box(root, "gate", {-8, 1, 0}, {4, 2, 0.5f}).setEnabled(false);
    NavMeshSurface& surface = *root.addComponent<NavMeshSurface>();
    EXPECT_TRUE(surface.isBuilt()) << "built when first enabled";
    // Drops the mesh from the first enabling, so that the path below can come from nothing but the
    // explicit build.
    surface.clear();
    EXPECT_FALSE(surface.isBuilt());

    ASSERT_TRUE(surface.buildNow());
    Vec3 corners[16];
    const NavPathResult path = surface.mesh().findPath({0, 0, -5}, {0, 0, 5}, corners, 16);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Going round means passing the wall's end at 6 with about half a unit to spare: 2 * sqrt(6.5
    // * 6.5 + 5 * 5) is about 16.4, less 0.5 of slack. The straight line through the wall would be
    // just 10.
    EXPECT_GT(path.length, 2 * std::sqrt(6.5f * 6.5f + 5 * 5) - 0.5f);
    bool aroundAnEnd = false;
    for (int i = 0; i < path.cornerCount; ++i) {
        // Either end will do, since the start and goal lie on the middle line and both ways are
        // equally long.
        aroundAnEnd = aroundAnEnd || std::fabs(corners[i].x) > 6.0f;
    }
    EXPECT_TRUE(aroundAnEnd);
}

TEST_F(NavigationScene, EverySurfaceSettingReachesTheBuild) {
    SceneObject& root = level(scene(), "level", {0, 0, 0});
    NavMeshSurface& surface = *root.addComponent<NavMeshSurface>();
    // The component has already built once with its defaults when it was added, so these values
    // take effect through the buildNow() below.
    surface.cellHeight = 0.1f;
    surface.minRegionArea = 2.56f;
    surface.mergeRegionArea = 16;
    surface.maxEdgeLength = 8;
    surface.maxEdgeError = 1.1f;
    surface.vertsPerPolygon = 5;
    surface.detailSampleDistance = 4;
    surface.detailMaxError = 2;
    ASSERT_TRUE(surface.buildNow());
    const NavBuildSettings& s = surface.mesh().settings();
    EXPECT_EQ(s.cellHeight, 0.1f);
    EXPECT_EQ(s.minRegionArea, 2.56f);
    EXPECT_EQ(s.mergeRegionArea, 16.0f);
    EXPECT_EQ(s.maxEdgeLength, 8.0f);
    EXPECT_EQ(s.maxEdgeError, 1.1f);
    EXPECT_EQ(s.vertsPerPolygon, 5);
    EXPECT_EQ(s.detailSampleDistance, 4.0f);
    EXPECT_EQ(s.detailMaxError, 2.0f);
}

TEST_F(NavigationScene, EachFloorOfATowerGetsOnlyItsOwnGeometryAndItsOwnAgents) {
    SceneObject& tower = scene().createObject("tower");
    SceneObject& ground = level(scene(), "floor 1", {0, 0, 0}, &tower);
    // The upper floor is nested below the lower one: the lower surface must stop at it.
    SceneObject& upper = level(scene(), "floor 2", {0, 2.5f, 0}, &ground);
    // At this point the upper floor has no surface of its own, so this first build has no reason
    // to stop at it. Hence the second build below.
    NavMeshSurface& low = *ground.addComponent<NavMeshSurface>();
    NavMeshSurface& high = *upper.addComponent<NavMeshSurface>();
    ASSERT_TRUE(low.buildNow()) << "the first build ran before the upper floor had a surface";
    NavSample sample;
    // The probe at height 2.6 reaches 0.5 up and down, enough for the upper floor at 2.5 but not
    // for the lower one at 0. A hit in the lower mesh would mean it had taken in the upper floor.
    EXPECT_FALSE(low.mesh().samplePosition({0, 2.6f, -5}, 0.5f, sample));
    EXPECT_TRUE(high.mesh().samplePosition({0, 2.6f, -5}, 0.5f, sample));

    SceneObject& guard = walker({3, 2.6f, -5});
    NavMeshAgent& agent = *guard.getComponent<NavMeshAgent>();
    EXPECT_NEAR(agent.feetPosition().y, 2.5f, 0.15f);
    ASSERT_TRUE(agent.setDestination({3, 2.5f, 5}));
    // Both floors have ground at this x and z, so the height is what shows which surface the
    // destination was put on.
    EXPECT_NEAR(agent.destination().y, 2.5f, 0.15f);
}

TEST_F(NavigationScene, AnAgentWalksItsObjectToTheDestinationAndReportsNothingLeft) {
    level(scene(), "level", {0, 0, 0}).addComponent<NavMeshSurface>();
    SceneObject& guard = walker({0, 1, -5});
    NavMeshAgent& agent = *guard.getComponent<NavMeshAgent>();
    EXPECT_NEAR(guard.transform().position().y, 0, 0.15f) << "put on the surface when enabled";
    EXPECT_EQ(agent.remainingDistance(), 0.0f) << "a fresh agent has nothing left";
    EXPECT_FALSE(agent.hasPath());

    ASSERT_TRUE(agent.setDestination({0, 0, 5}));
    Vec3 corners[16];
    const int n = agent.path(corners, 16);
    float length = 0;
    // Adds up the path's segments to get a length that does not come from remainingDistance()
    // itself.
    for (int i = 1; i < n; ++i) {
        length += distance(corners[i - 1], corners[i]);
    }
    EXPECT_GT(length, 15.0f);
    EXPECT_NEAR(agent.remainingDistance(), length, 1e-3f) << "the new path's length at once";

    // The limit of 720 frames, 12 seconds, lets the test fail instead of hanging if the agent
    // never arrives.
    for (int frame = 0; frame < 12 * 60 && agent.remainingDistance() > 0; ++frame) {
        runFrames(1);
    }
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_NEAR(guard.transform().position().x, 0, 0.05f);
    EXPECT_NEAR(guard.transform().position().z, 5, 0.05f);
    EXPECT_LT(agent.velocity().length(), 0.05f);
}

TEST_F(NavigationScene, PlacingTheObjectByCodeWarpsItsAgentAndTurningItDoesNotStopIt) {
    level(scene(), "level", {0, 0, 0}).addComponent<NavMeshSurface>();
    SceneObject& guard = walker({-8, 0, -8});
    NavMeshAgent& agent = *guard.getComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.setDestination({-8, 0, 8}));
    // Half a second of walking gets the agent up to speed, so the velocity check after the turn
    // means something.
    runFrames(30);
    // The turn changes the same transform that a placement does. The agent must tell the two apart
    // and keep walking.
    guard.transform().setRotation(Quat::euler(0, 45, 0));
    runFrames(1);
    EXPECT_GT(agent.velocity().length(), 1.0f);

    guard.transform().setPosition({-8, 0, 6});
    runFrames(1);
    EXPECT_NEAR(agent.feetPosition().z, 6, 0.2f);
    EXPECT_TRUE(agent.hasPath());
    // The goal at z 8 was kept and is now 2 away in a straight line, as x -8 lies clear of the
    // wall's end at -6.
    EXPECT_LT(agent.remainingDistance(), 2.2f);
}

TEST_F(NavigationScene, AFloorBuiltInItsClonesCreationIsWalkableAtOnce) {
    SceneObject& floor = level(engine.templates(), "Floor", {0, 0, 0});
    floor.addComponent<BuildOnCreate>();
    // Switched off so that the mesh can come from the creation hook alone and not from the surface
    // being enabled.
    floor.addComponent<NavMeshSurface>()->buildOnEnable = false;

    // The template stands at height 0 and the clone at 10. The hook must already see the new
    // position, or the mesh would lie at the template's height. No frame is run before the checks
    // below.
    SceneObject& placed = instantiate(floor, {0, 10, 0}, Quat::identity());
    EXPECT_TRUE(placed.getComponent<BuildOnCreate>()->built);
    NavMeshAgent& agent = *walker({0, 10, -5}).getComponent<NavMeshAgent>();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.feetPosition().y, 10, 0.15f) << "built where the clone was placed";
    EXPECT_TRUE(agent.setDestination({0, 10, 5}));
}

TEST_F(NavigationScene, WithoutASystemSurfacesStillBuildAndAgentsDoNothing) {
    // The system leaves the engine, but built_ still owns it, so it can be asked for its counts
    // and added back later.
    engine.removeSystem(navigation);
    NavMeshSurface& surface = *level(scene(), "level", {0, 0, 0}).addComponent<NavMeshSurface>();
    EXPECT_TRUE(surface.isBuilt());
    NavMeshAgent& agent = *walker({0, 0, -5}).getComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.setDestination({0, 0, 5}));
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    NavSample sample;
    EXPECT_FALSE(NavMeshAgent::samplePosition({0, 0, 0}, 1, sample));
    runFrames(5);
    // The agent was created while no system was installed, so it never joined this one.
    EXPECT_EQ(navigation.agentCount(), 0u);

    // A surface taken into a system later brings the mesh it built.
    engine.addSystem(navigation);
    // Enabling is when a surface joins the installed system, so one that was enabled earlier has
    // to be switched off and on again.
    surface.setEnabled(false);
    surface.setEnabled(true);
    EXPECT_EQ(navigation.surfaceCount(), 1u);
    EXPECT_TRUE(surface.isBuilt());
    // This static query failed above without a system. It now succeeds through the mesh that the
    // surface built on its own.
    EXPECT_TRUE(NavMeshAgent::samplePosition({0, 0.5f, 0}, 1, sample));
}

}  // namespace
}  // namespace rf
