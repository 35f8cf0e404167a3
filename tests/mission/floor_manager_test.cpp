// Floors: the navigation mesh is built as the tower is cloned; the enemies wake after 2 s, before
// the mission run starts counting them at 2.5 s.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/floor_manager.h"
#include "mission_fixture.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_registration.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics_registration.h"

namespace mission::test {
namespace {

using ::testing::IsEmpty;

class FloorManagerTest : public MissionTest {
  protected:
    // The base fixture registers only the UI and mission types; the towers here also carry
    // colliders and navigation surfaces.
    FloorManagerTest() {
        rf::registerPhysicsTypes();
        rf::registerNavigationTypes();
    }

    // A tower template whose floors each carry a slab, a navigation surface, a FloorManager and
    // an inactive group with one enemy.
    rf::SceneObject& tower(int floors) {
        rf::Scene& t = engine.templates();
        rf::SceneObject& root = t.createObject("Tower");
        for (int i = 0; i < floors; ++i) {
            rf::SceneObject& floor = t.createObject("Floor " + std::to_string(i + 1), &root);
            floor.transform().setLocalPosition({0, 2.5f * static_cast<float>(i), 0});
            rf::SceneObject& slab = t.createObject("Slab", &floor);
            // Centred 0.15 below the floor and 0.3 high, a unit box has its top face exactly at
            // the floor's own height.
            slab.transform().setLocalPosition({0, -0.15f, 0});
            slab.transform().setLocalScale({12, 0.3f, 12});
            slab.addComponent<rf::BoxCollider>();
            rf::SceneObject& group = t.createObject("Enemies", &floor);
            // Switched off before the enemy is added, so the clone's enemies stay out of the tag
            // count until the manager wakes the group.
            group.setActive(false);
            t.createObject("Enemy", &group).setTag("Enemy");
            rf::NavMeshSurface& surface = *floor.addComponent<rf::NavMeshSurface>();
            // With the surface's own build turned off, a built mesh is the FloorManager's work.
            surface.buildOnEnable = false;
            FloorManager& manager = *floor.addComponent<FloorManager>();
            manager.nm = &surface;
            manager.Enemies = &group;
        }
        return root;
    }

    static size_t activeEnemies(rf::Engine& e) { return e.scene().countWithTag("Enemy"); }
};

TEST_F(FloorManagerTest, EachFloorBuildsItsOwnMeshAsTheTowerIsCloned) {
    // No frame is run in this test, so the meshes must be finished by the time instantiate
    // returns.
    rf::SceneObject& clone = rf::instantiate(tower(3));
    for (rf::SceneObject* floor : clone.children()) {
        rf::NavMeshSurface* surface = floor->getComponent<rf::NavMeshSurface>();
        ASSERT_NE(surface, nullptr);
        EXPECT_TRUE(surface->isBuilt()) << floor->name();
        // The clone's manager points at the clone's own surface and group, not the template's.
        FloorManager* manager = floor->getComponent<FloorManager>();
        EXPECT_EQ(manager->nm.get(), surface);
        EXPECT_EQ(manager->Enemies.get(), floor->findChild("Enemies"));
    }
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(FloorManagerTest, EnemiesStayAsleepForTwoSecondsThenAllFloorsWakeTogether) {
    rf::instantiate(tower(3));
    // 119 frames, one short of the 120 that make 2 s; the 3 frames added below reach 122, about
    // 2.03 s.
    runSeconds(1.98f);
    EXPECT_EQ(activeEnemies(engine), 0u);
    runSeconds(0.05f);
    EXPECT_EQ(activeEnemies(engine), 3u);
}

TEST_F(FloorManagerTest, TheRunCountsTheWokenEnemiesAndDoesNotWinAtTheStart) {
    GameManager& run = missionRun({&tower(2)});
    // 156 frames, past both the waking at 2 s and the count at 2.5 s. Enemies still asleep at the
    // count would leave no targets and the run would be won at once.
    runSeconds(2.6f);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.targets, 2);
    EXPECT_THAT(loads(), IsEmpty());
}

TEST_F(FloorManagerTest, AFloorWithoutASurfaceStillWakesItsEnemiesAndSaysWhy) {
    rf::SceneObject& root = tower(1);
    // Cleared on the template before cloning, so the clone's manager starts without a surface.
    root.child(0)->getComponent<FloorManager>()->nm = nullptr;
    rf::instantiate(root);
    runSeconds(2.05f);
    EXPECT_EQ(activeEnemies(engine), 1u);
    // A single warning and a woken enemy: the missing mesh must not stop the timer.
    EXPECT_THAT(warnings(), ::testing::ElementsAre(::testing::HasSubstr("no navigation surface")));
}

}  // namespace
}  // namespace mission::test
