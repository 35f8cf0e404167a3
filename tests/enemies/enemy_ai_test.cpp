// The enemy AI: sight by distance, angle and obstacle, hearing, patrol routes, damage in the
// delivery order, death exactly once, and temperature.
#include <string>
#include <vector>

#include "enemies/vex_waypoints_route.h"
#include "enemy_fixture.h"
#include "toolkit/toolkit_types.h"
#include "toolkit/vex_weapon.h"

namespace enemies::test {
namespace {

using State = VexEnemyAI::AIState;

// Stands in for the top-down character's vitals: a fighter of the character kind.
class FakeVitals : public toolkit::VexFighter {
  public:
    bool isDead = false;
    Kind fighterKind() const override { return Kind::Character; }
    int32_t fighterTeam() const override { return 0; }
    bool fighterDead() const override { return isDead; }
    static void describe(rf::TypeBuilder<FakeVitals>& t) { t.field("isDead", &FakeVitals::isDead); }
};

// Each test starts with a floor and with the fake vitals registered, so a target can be built with
// or without a fighter component.
class EnemyAITest : public EnemyTest {
  protected:
    EnemyAITest() {
        // The fixture is constructed anew for every test while the registry is global, so the type
        // is added only the first time.
        if (!rf::TypeRegistry::of<FakeVitals>()) {
            rf::TypeRegistry::global().add<FakeVitals>("FakeVitals");
        }
        floor();
    }

    // A player object that also carries vitals, alive unless told otherwise. Sight tests that need
    // a target without them call player directly.
    rf::SceneObject& fighter(rf::Vec3 feet, bool deadFighter = false) {
        rf::SceneObject& p = player(feet);
        p.addComponent<FakeVitals>()->isDead = deadFighter;
        return p;
    }
};

struct SightCase {
    const char* name;
    rf::Vec3 target;
    bool vitals;
    bool targetDead;
    bool wall;  // a wall halfway along the line of sight
    State expected;
};

TEST_F(EnemyAITest, SightChoosesTheStateByDistanceAngleObstacleAndTheTargetsCondition) {
    // With the limits set below, 19.5 is inside awareness (20), 12 inside aiming (15) and 5 inside
    // attack (8), while 24 is outside them all. The target at (6, 0, 0.2) lies about 88 degrees
    // from the +z axis, at a distance of about 6, so it is still attacked.
    const SightCase cases[] = {
        {"beyond awareness", {0, 0, 19.5f}, true, false, false, State::ChasingPlayer},
        {"out of range", {0, 0, 24}, true, false, false, State::Patrol},
        {"aim range", {0, 0, 12}, true, false, false, State::AimingPlayer},
        {"attack range", {0, 0, 5}, true, false, false, State::Attacking},
        {"just inside the field of view", {6, 0, 0.2f}, true, false, false, State::Attacking},
        {"behind", {0, 0, -5}, true, false, false, State::Patrol},
        {"behind a wall", {0, 0, 12}, true, false, true, State::Patrol},
        {"a dead character", {0, 0, 5}, true, true, false, State::Patrol},
        {"neither component, aim range", {0, 0, 12}, false, false, false, State::Patrol},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This also removes the floor laid by the fixture's constructor, so each case lays its own
        // again.
        scene().clearAll();
        floor();
        if (c.wall) {
            // The wall is 3 high and centred at 1.5, so it stands on the floor and reaches well
            // up. For the target at z 12 it sits at z 6.
            wall(c.target * 0.5f + rf::Vec3{0, 1.5f, 0}, {4, 3, 0.3f});
        }
        if (c.vitals) {
            fighter(c.target, c.targetDead);
        } else {
            player(c.target);
        }
        VexEnemyAI& ai = enemy({0, 0, 0}, [](VexEnemyAI& e) {
            e.standInPlace = true;
            e.awarnessDistance = 20;
            e.aimingDistance = 15;
            e.attackDistance = 8;
            // Without turning, the enemy keeps its first facing, and the cases that depend on the
            // angle stay valid for the whole run.
            e.rotationSpeed = 0;
        });
        run(0.3f);
        EXPECT_EQ(ai.actualState, c.expected);
    }
}

TEST_F(EnemyAITest, OfTwoTargetsAtTheSameDistanceTheCurrentOneStaysAndANearerOneReplacesIt) {
    // Both stand sqrt(9 + 36), about 6.71, from the enemy, so neither is nearer. Moving the second
    // to x 2.9 brings it to about 6.66, and that small gain is enough to switch targets.
    rf::SceneObject& first = fighter({-3, 0, 6});
    rf::SceneObject& second = fighter({3, 0, 6});
    VexEnemyAI& ai = enemy({0, 0, 0}, [](VexEnemyAI& e) { e.standInPlace = true; });
    run(0.2f);
    EXPECT_EQ(ai.playerTransform.get(), &first);
    second.transform().setPosition({2.9f, 0, 6});
    run(0.2f);
    EXPECT_EQ(ai.playerTransform.get(), &second);
}

TEST_F(EnemyAITest, AFreshNoiseAlarmsAPatrollingEnemyButOnlyMovesTheGoalOfAChasingOne) {
    rf::SceneObject& route = scene().createObject("Route");
    VexWaypointsRoute& r = *route.addComponent<VexWaypointsRoute>();
    for (rf::Vec3 p : {rf::Vec3{-4, 0, -4}, rf::Vec3{4, 0, -4}}) {
        rf::SceneObject& w = scene().createObject("Point", &route);
        w.transform().setPosition(p);
        r.waypoints.emplace_back(&w);
    }
    fighter({0, 0, -30});  // far away: the enemies do not see it
    VexEnemyAI& patrolling = enemy({0, 0, 0}, [&](VexEnemyAI& e) { e.waypointRoute = &r; });
    patrolling.CheckPlayerNoise({6, 0, 6});
    EXPECT_EQ(patrolling.lastNoisePos, (rf::Vec3{6, 0, 6}));
    EXPECT_FLOAT_EQ(patrolling.actualAlarmedTimer, patrolling.alarmedTimer);
    run(0.1f);
    EXPECT_EQ(patrolling.actualState, State::CheckingSound);

    VexEnemyAI& chasing = enemy({2, 0, 2}, [&](VexEnemyAI& e) { e.waypointRoute = &r; });
    // The state is set by hand because no target is in sight. No frame runs before the checks, so
    // sight cannot change it back.
    chasing.actualState = State::ChasingPlayer;
    chasing.CheckPlayerNoise({-6, 0, 6});
    EXPECT_FLOAT_EQ(chasing.actualAlarmedTimer, 0);
    // The goal is scattered around the noise, so each axis is compared within the random accuracy
    // and not exactly.
    EXPECT_NEAR(chasing.finalGoal.x, -6, chasing.randomWaypointAccuracy);
    EXPECT_NEAR(chasing.finalGoal.z, 6, chasing.randomWaypointAccuracy);
}

TEST_F(EnemyAITest, RoutesLoopOrGoBackAndForth) {
    struct RouteCase {
        bool pingPong;
        std::vector<int> visits;
    };
    // From waypoint 0 of three, looping wraps from 2 to 0. Ping-pong turns round at 2 and again at
    // 0, visiting each end once per turn.
    const RouteCase cases[] = {{false, {1, 2, 0, 1, 2, 0}}, {true, {1, 2, 1, 0, 1, 2}}};
    for (const RouteCase& c : cases) {
        VexEnemyAI& ai = enemy({0, 0, 0}, [&](VexEnemyAI& e) { e.waypointPingPong = c.pingPong; });
        for (float x : {-3.0f, 0.0f, 3.0f}) {
            rf::SceneObject& w = scene().createObject("Point");
            w.transform().setPosition({x, 0, 5});
            ai.waypoints.emplace_back(&w);
        }
        // The waypoints were added after the enemy was built, so index and direction are reset to
        // give both cases the same start.
        ai.actualWaypoint = 0;
        ai.inverseDirection = false;
        std::vector<int> visits;
        for (size_t i = 0; i < c.visits.size(); ++i) {
            ai.ChangeWaytpoint();
            visits.push_back(ai.actualWaypoint);
            // The wait is drawn anew at each change, from a quarter of timeToWait up to one and
            // three quarters of it.
            EXPECT_GE(ai.actualTimeToWait, 0.25f * ai.timeToWait);
            EXPECT_LE(ai.actualTimeToWait, 1.75f * ai.timeToWait);
        }
        EXPECT_EQ(visits, c.visits) << "ping-pong " << c.pingPong;
    }
}

TEST_F(EnemyAITest, APatrollingEnemyWalksToItsNearestWaypointAndWaitsThere) {
    rf::SceneObject& route = scene().createObject("Route");
    VexWaypointsRoute& r = *route.addComponent<VexWaypointsRoute>();
    r.timeToWait = 1;
    for (rf::Vec3 p : {rf::Vec3{6, 0, 6}, rf::Vec3{-6, 0, 3}}) {
        rf::SceneObject& w = scene().createObject("Point", &route);
        w.transform().setPosition(p);
        r.waypoints.emplace_back(&w);
    }
    VexEnemyAI& ai = enemy({-5, 0, 0}, [&](VexEnemyAI& e) {
        e.waypointRoute = &r;
        e.randomWaypointAccuracy = 0;
    });
    // From (-5, 0, 0) the second point is about 3.2 away and the first about 12.5, so the route
    // begins at index 1 and not at 0.
    EXPECT_EQ(ai.actualWaypoint, 1);
    float walked = 0;
    // The counter holds seconds, not distance. The limit of 5 ends the loop if the enemy never
    // arrives, and the position check below then fails.
    for (; walked < 5 && !ai.waiting; walked += kFrame) {
        engine_.runFrame(kFrame);
    }
    EXPECT_GT(walked, 1.5f);  // 3.2 units at normalSpeed + 0.8, the last 2 slower
    EXPECT_LT(rf::distance(ai.transform().position(), {-6, 0, 3}), 1.05f);
    run(ai.actualTimeToWait + 0.1f);
    EXPECT_FALSE(ai.waiting);
    // Index 1 is the last of two points, so the next one wraps to 0.
    EXPECT_EQ(ai.actualWaypoint, 0);
}

TEST_F(EnemyAITest, ATwoHitKillReportsOneDeathAndPaysOnceAndLaterHitsAreIgnored) {
    GameManager& run = missionRun();
    rf::SceneObject& spawner = scene().createObject("Spawner");
    UpwardCounter& counter = *spawner.addComponent<UpwardCounter>();
    VexEnemyAI& ai = enemy({0, 0, 0}, &spawner);
    // Health goes from 100 to 40 with this hit and to 0 with the next. The third arrives before
    // any frame has run, so the enemy itself has to ignore it.
    const combat::Hit hit{.attackerTeam = 0, .from = {0, 1, 5}, .damage = 60};
    combat::deliverHit(ai.object(), hit);
    EXPECT_EQ(ai.Health, 40);
    // The hit came from height 1, but the stored position is at height 0.
    EXPECT_EQ(ai.LastHitPos, (rf::Vec3{0, 0, 5}));
    EXPECT_EQ(counter.enemyDead, 0);
    combat::deliverHit(ai.object(), {.from = {0, 1, 5}, .damage = 40});
    combat::deliverHit(ai.object(), {.from = {0, 1, 5}, .damage = 40});
    engine_.runFrame(kFrame);
    EXPECT_TRUE(ai.dead);
    EXPECT_FALSE(ai.explosiveDeath);  // 40 is under the threshold of 50
    EXPECT_EQ(ai.actualState, State::Dead);
    // A dead enemy loses its tag, so searches by tag no longer find the body; the count at the end
    // relies on this.
    EXPECT_TRUE(ai.object().compareTag(combat::tags::kUntagged));
    EXPECT_EQ(counter.enemyDead, 1);
    EXPECT_EQ(run.coins, 10);
    // The reward is checked in the running game and in the stored preferences, and both must show
    // one payment.
    EXPECT_EQ(rf::preferences().getInt("COINS", 0), 10);
    EXPECT_EQ(scene().countWithTag(combat::tags::kEnemy), 0u);
}

TEST_F(EnemyAITest, APodKilledTwiceInOneFrameStillDiesOnce) {
    rf::SceneObject& spawner = scene().createObject("Spawner");
    UpwardCounter& counter = *spawner.addComponent<UpwardCounter>();
    VexEnemyAI& pod = enemy(
        {0, 0, 0}, [](VexEnemyAI& e) { e.type = VexEnemyAI::enemyType::Pod; }, &spawner);
    rf::SceneObject& root = scene().createObject("Root", &pod.object());
    // Kinematic while the pod lives. Its death has to release this body to physics, which the last
    // check confirms.
    root.addComponent<rf::Rigidbody>()->isKinematic = true;
    pod.ApplyDamage(100);
    pod.ApplyDamage(100);
    EXPECT_EQ(counter.enemyDead, 1);
    EXPECT_EQ(pod.object().name(), "Soldier_DEAD");
    EXPECT_FALSE(root.getComponent<rf::Rigidbody>()->isKinematic);
}

TEST_F(EnemyAITest, AHeavyKillingBlowThrowsTheGibsAndRemovesTheBody) {
    rf::SceneObject& gibs = engine_.templates().createObject("Gibs");
    gibs.addComponent<HitRecorder>();
    VexEnemyAI& ai = enemy({0, 0, 0}, [&](VexEnemyAI& e) { e.explosiveDeathVFX = &gibs; });
    // The enemy holds its own inactive instance of the gibs template from the start, and death
    // only activates it.
    ASSERT_TRUE(ai.actualExplosiveDeathVFX);
    EXPECT_FALSE(ai.actualExplosiveDeathVFX->activeSelf());
    ai.BulletPos({0, 1, 3});
    // 120 is more than the full health of 100 and above the explosive threshold of 50, so one blow
    // both kills and throws the gibs.
    ai.ApplyDamage(120);
    EXPECT_TRUE(ai.explosiveDeath);
    EXPECT_TRUE(ai.actualExplosiveDeathVFX->activeSelf());
    EXPECT_TRUE(ai.object().destroyRequested());
}

TEST_F(EnemyAITest, TemperatureStaysInItsBoundsAndFreezingSlowsAndHurts) {
    struct TempCase {
        float start, change, expected;
    };
    // The sum is held between 0 and 2: 1 + 5 stops at 2 and 1 - 3 stops at 0, while the last two
    // cases stay inside and are plain sums.
    const TempCase cases[] = {{1, 5, 2}, {1, -3, 0}, {1, -0.5f, 0.5f}, {0.2f, 0.3f, 0.5f}};
    VexEnemyAI& ai = enemy({0, 0, 0});
    for (const TempCase& c : cases) {
        ai.temperature = c.start;
        ai.ApplyTempMod(c.change);
        EXPECT_FLOAT_EQ(ai.temperature, c.expected) << c.start << " + " << c.change;
    }
    ai.temperature = 0.5f;
    ai.MoveForward(1, {0, 0, 5});
    // A temperature of 0.5 halves the speed: (1 + 0.8) * 0.5 = 0.9.
    EXPECT_FLOAT_EQ(ai.agent->speed, (1 + 0.8f) * 0.5f);
    const int before = ai.Health;
    // Slightly over three seconds, so that three losses of 5 are surely in and a fourth is not.
    run(3.05f);
    EXPECT_EQ(ai.Health, before - 15);  // 5 about once a second
}

TEST_F(EnemyAITest, AStoppedEnemyNeitherMovesNorSensesButStillRebuildsItsTargets) {
    VexEnemyAI& ai = enemy({0, 0, 0}, [](VexEnemyAI& e) { e.rotationSpeed = 1; });
    ai.StopAllActivities();
    fighter({0, 0, 5});
    // The search is called by name, as a message from elsewhere would do it. The stopped enemy
    // must still answer and list the fighter, yet not react to it.
    rf::sendMessage(ai.object(), "FindPlayers");
    EXPECT_EQ(ai.play.size(), 1u);
    run(0.5f);
    EXPECT_EQ(ai.actualState, State::Wander);
    EXPECT_FLOAT_EQ(ai.transform().position().x, 0);
    EXPECT_FLOAT_EQ(ai.transform().position().z, 0);
}

TEST_F(EnemyAITest, AFriendlyEnemyJoinsThePlayersAndLaterHostileOnesTargetIt) {
    VexEnemyAI& friendly = enemy({4, 0, 0}, [](VexEnemyAI& e) { e.friendlyAI = true; });
    EXPECT_TRUE(friendly.object().compareTag(combat::tags::kAIPlayer));
    EXPECT_EQ(friendly.team, 0);
    VexEnemyAI& hostile = enemy({-4, 0, 0});
    ASSERT_EQ(hostile.play.size(), 1u);
    EXPECT_EQ(hostile.play.front().get(), &friendly.object());
    // The friendly enemy was created when no hostile one existed, so its single target shows that
    // its list was rebuilt after the other appeared.
    ASSERT_EQ(friendly.play.size(), 1u);
    EXPECT_EQ(friendly.play.front().get(), &hostile.object());
}

}  // namespace
}  // namespace enemies::test

namespace enemies::test {
namespace {

TEST_F(EnemyAITest, ATowerDefenseEnemyAimsAtItsTargetEvenWithAPlayerInSight) {
    registerToolkitTypes();  // the weapon
    rf::SceneObject& core = scene().createObject("Core");
    core.transform().setPosition({0, 0, 6});
    // The soldier stands on the same line as the core and at half the distance, so choosing by
    // nearness would pick the soldier.
    rf::SceneObject& soldier = fighter({0, 0, 3});
    for (const bool towerDefense : {true, false}) {
        SCOPED_TRACE(towerDefense ? "tower defense" : "plain");
        VexEnemyAI& ai = enemy({0, 0, 0}, [&](VexEnemyAI& e) {
            e.towerDefenseAI = towerDefense;
            e.towerDefenseTarget = core.ref();
        });
        rf::SceneObject& gun = scene().createObject("Gun", &ai.object());
        auto* weapon = gun.addComponent<toolkit::VexWeapon>();
        ai.weapon = weapon;
        ai.canAttack = true;
        // Both candidates are set by hand and ShootWeapon is called directly, so the flag alone
        // decides which of them the weapon receives.
        ai.playerTransform = soldier.ref();
        ai.ShootWeapon();
        EXPECT_EQ(weapon->AIEnemyTarget.get(), towerDefense ? &core : &soldier);
    }
}

}  // namespace
}  // namespace enemies::test
