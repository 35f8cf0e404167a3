// The enemy spawner's cycles, counts, timing, route starts and done report, and the spawn point.
#include <gmock/gmock.h>

#include <set>

#include "enemies/vex_enemy_spawner.h"
#include "enemies/vex_spawn_point.h"
#include "enemies/vex_waypoints_route.h"
#include "enemy_fixture.h"

namespace enemies::test {
namespace {

// Hears the spawner's done report.
class CompletionCounter : public rf::Component {
  public:
    // Staying at 1 while deaths keep coming is how the tests see that the report is sent once.
    int completed = 0;
    void SpawnerCompleted() { ++completed; }
    static void describe(rf::TypeBuilder<CompletionCounter>& t) {
        t.op("SpawnerCompleted", &CompletionCounter::SpawnerCompleted);
    }
};

class Spawner : public EnemyTest {
  protected:
    // EnemyTest's constructor has already run here, so the engine's and the enemies' own types are
    // registered before this one.
    Spawner() { rf::TypeRegistry::global().add<CompletionCounter>("CompletionCounter"); }

    // A spawner of a bare "Soldier" template under a parent that hears its done report.
    VexEnemySpawner& spawner(int maxCount, int perCycle, int waves) {
        // The template lives in the engine's templates scene, apart from the scene that runs, so
        // it never counts among the clones.
        rf::SceneObject& soldier = engine_.templates().createObject("Soldier");
        rf::SceneObject& parent = scene().createObject("Objective");
        // Each call replaces this pointer, so after a second spawner() only the newer parent's
        // counter can be reached through it.
        completion = parent.addComponent<CompletionCounter>();
        rf::SceneObject& o = scene().createObject("Spawner", &parent);
        auto* s = o.addComponent<VexEnemySpawner>();
        // No frame runs in this builder, so a test can still change fields on the returned spawner
        // before its first cycle.
        s->Enemy = {soldier.ref()};
        s->MaxCount = maxCount;
        s->SpawnPerCycle = perCycle;
        s->waveCount = waves;
        return *s;
    }
    // EnemyParent may still be null before the first frame, which counts as no clones.
    size_t clones(const VexEnemySpawner& s) const {
        return s.EnemyParent ? s.EnemyParent->childCount() : 0;
    }

    CompletionCounter* completion = nullptr;
};

TEST_F(Spawner, WithMaxCountZeroItNeverSpawns) {
    VexEnemySpawner& s = spawner(0, 1, 10);
    run(5);
    EXPECT_EQ(s.TotalSpawned, 0);
    EXPECT_EQ(clones(s), 0u);
    // The clones' parent is made even when nothing spawns; its name joins the spawner's name and
    // the template's.
    EXPECT_EQ(s.EnemyParent->name(), "Spawner-Soldier_ROOT");
}

TEST_F(Spawner, CyclesMayPassMaxCountAndItCompletesWhenMaxCountHaveDied) {
    // After two cycles 4 have spawned, still under 5, so a third cycle runs and makes both of its
    // clones.
    VexEnemySpawner& s = spawner(5, 2, 10);
    run(3.5f);
    EXPECT_EQ(s.TotalSpawned, 6);  // 2, 2, 2: the count is tested between cycles only
    ASSERT_EQ(clones(s), 6u);
    EXPECT_EQ(s.EnemyParent->children()[0]->name(), "Soldier_0");
    EXPECT_EQ(s.EnemyParent->children()[5]->name(), "Soldier_5");
    // Clones report their death upwards through EnemyParent.
    for (int i = 0; i < 4; ++i) {
        rf::sendMessageUpwards(*s.EnemyParent->children()[i], "EnemyDead");
    }
    EXPECT_TRUE(s.SpawnerEnabled);
    EXPECT_EQ(completion->completed, 0);
    // The fifth death matches MaxCount and ends the run, although a sixth clone is still there.
    rf::sendMessageUpwards(*s.EnemyParent->children()[4], "EnemyDead");
    EXPECT_FALSE(s.SpawnerEnabled);
    EXPECT_EQ(completion->completed, 1);
    rf::sendMessageUpwards(*s.EnemyParent->children()[5], "EnemyDead");
    EXPECT_EQ(completion->completed, 1);
}

TEST_F(Spawner, WithOneWaveANewCycleWaitsForTheDeathWhileTheRateKeepsShrinking) {
    VexEnemySpawner& s = spawner(10, 1, 1);
    s.SpawnRateAcceleration = 0.2f;
    // The wait starts at 1 second and loses 0.2 with each cycle: 1.0, then 0.8, then 0.6.
    run(1.05f);
    EXPECT_EQ(s.TotalSpawned, 1);
    EXPECT_NEAR(s.SpawnRate, 0.8f, 1e-5f);
    run(0.85f);  // a cycle ran but made nobody
    EXPECT_EQ(s.TotalSpawned, 1);
    EXPECT_NEAR(s.SpawnRate, 0.6f, 1e-5f);
    // Cycles fall due at about 1.0, 1.8 and 2.4 seconds. This death comes at 1.9, so the cycle at
    // 2.4 may spawn again, and the next run ends at 2.55.
    s.EnemyDead();
    run(0.65f);
    EXPECT_EQ(s.TotalSpawned, 2);
}

TEST_F(Spawner, TheStartDelayCountsDownBeforeTheFirstCycle) {
    VexEnemySpawner& s = spawner(10, 1, 10);
    s.SpawnStartDelay = 2;
    // The delay of 2 seconds comes on top of the usual first wait of 1, so the first clone is due
    // at 3 seconds: none at 2.9, one at 3.1.
    run(2.9f);
    EXPECT_EQ(s.TotalSpawned, 0);
    run(0.2f);
    EXPECT_EQ(s.TotalSpawned, 1);
}

TEST_F(Spawner, CirclePlacesFaceTheCentreAndSquarePlacesStayInTheSquare) {
    // Forty per cycle puts all the clones out in the first cycle, enough places to test the bounds
    // with.
    VexEnemySpawner& square = spawner(40, 40, 40);
    square.SpawnerRadius = 2;
    square.transform().setPosition({10, 0, 0});
    VexEnemySpawner& circle = spawner(40, 40, 40);
    circle.spawnInCircle = true;
    circle.SpawnerRadius = 3;
    run(1.05f);
    for (const rf::SceneObject* c : square.EnemyParent->children()) {
        const rf::Vec3 p = c->transform().position();
        EXPECT_LE(std::abs(p.x - 10), 2.0f);
        EXPECT_LE(std::abs(p.z), 2.0f);
        EXPECT_FLOAT_EQ(p.y, 0.1f);
    }
    for (const rf::SceneObject* c : circle.EnemyParent->children()) {
        const rf::Vec3 p = c->transform().position();
        // The height of 0.1 is left out, since the radius is measured on the ground.
        EXPECT_NEAR(rf::Vec3(p.x, 0, p.z).length(), 3.0f, 1e-4f);
        const rf::Vec3 facing = c->transform().rotation() * rf::Vec3{0, 0, 1};
        // Scaling by -1/3 turns the place into a direction towards the centre. It keeps the 0.1 of
        // height, so its length is about 1.0006, which the tolerance allows.
        EXPECT_NEAR(rf::dot(facing, p * (-1.0f / 3.0f)), 1.0f, 1e-3f);
    }
}

TEST_F(Spawner, CloneStartsOnARandomWaypointButNeverTheLast) {
    rf::SceneObject& routeObject = scene().createObject("Route");
    auto* route = routeObject.addComponent<VexWaypointsRoute>();
    for (int i = 0; i < 4; ++i) {
        rf::SceneObject& point = scene().createObject("Point", &routeObject);
        // The points stand at x = 0, 5, 10 and 15, so x alone tells which one a clone started on.
        point.transform().setPosition({float(i) * 5, 0, 20});
        route->waypoints.push_back(point.ref());
    }
    // An inactive enemy as the template: its clones take the route but never run.
    VexEnemyAI& soldier = enemy({0, 0, 0});
    // enemy() wakes the soldier and runs a frame, so it has to be switched off again before it
    // serves as the template.
    soldier.object().setActive(false);
    VexEnemySpawner& s = spawner(60, 60, 60);
    s.Enemy = {soldier.object().ref()};
    s.EnemyPatrolRoute = route;
    s.startInRandomWaypoint = true;
    run(1.05f);
    ASSERT_EQ(clones(s), 60u);
    // The set drops repeats and sorts, so sixty starts shrink to the distinct points used; 15, the
    // last point, must be missing.
    std::set<float> starts;
    for (const rf::SceneObject* c : s.EnemyParent->children()) {
        starts.insert(c->transform().position().x);
        EXPECT_EQ(c->getComponent<VexEnemyAI>()->waypoints.size(), 4u);
    }
    EXPECT_THAT(starts, testing::ElementsAre(0.0f, 5.0f, 10.0f));
}

TEST_F(Spawner, ASpawnPointVacatedByADestroyedBodyIsFreeAtTheNextFrame) {
    rf::SceneObject& o = scene().createObject("Start");
    auto* point = o.addComponent<VexSpawnPoint>();
    rf::SceneObject& marker = scene().createObject("Marker", &o);
    rf::SceneObject& body = scene().createObject("Body");
    body.setTag("Player");
    auto* capsule = body.addComponent<rf::CapsuleCollider>();
    run(kFrame);
    EXPECT_FALSE(marker.activeSelf());
    // The trigger is called by hand, so the test does not depend on the physics step finding an
    // overlap.
    point->onTriggerStay(*capsule);
    EXPECT_TRUE(point->isFull);
    rf::destroy(body);
    run(2 * kFrame);
    EXPECT_FALSE(point->isFull);
}

}  // namespace
}  // namespace enemies::test
