// Explosives: the area effect's push and marks, barrels that explode once (also when two blasts
// reach them in one frame) and set each other off, rockets, grenades and gas tanks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "param_name.h"
#include "platform/animation/clip_player.h"
#include "player/explosion_area.h"
#include "player/explosive_barrel_script.h"
#include "player/gas_tank_script.h"
#include "player/grenade_script.h"
#include "player/projectile_script.h"
#include "player/target_script.h"
#include "shot_fixture.h"

namespace shot_test {
namespace {

using ::testing::IsEmpty;

// The physics step. A force that acts for one step changes the velocity by force * kStep / mass,
// which the expected speeds below rely on.
constexpr float kStep = 0.02f;
// Must match the balls that freeBall() makes, or blastPush() measures the distance to the wrong
// point.
constexpr float kBallRadius = 0.5f;

// The velocity one explosion force (over one step) gives a free ball of radius kBallRadius.
rf::Vec3 blastPush(rf::Vec3 ball, float mass, rf::Vec3 centre, float radius, float force,
                   float upwardsModifier) {
    // Distance counts to the ball's surface, not its centre: a ball at x = 5 with the blast at x =
    // 0 has its nearest point at 4.5. The ball must not sit exactly on the centre, where there is
    // no direction.
    const rf::Vec3 nearest = ball - (ball - centre).normalized() * kBallRadius;
    const float d = (nearest - centre).length();
    // The upwards modifier lowers only the point the push comes from, which tilts the push
    // upwards. The falloff still uses the true centre.
    const rf::Vec3 from = centre - rf::Vec3{0, upwardsModifier, 0};
    // The push falls off linearly to zero at the radius and is not clamped, so callers must keep
    // the ball inside it. With d = 4.5, radius 12.5, force 200000 and mass 10 this gives 200000 *
    // 0.64 * 0.02 / 10 = 256 units per second.
    return (nearest - from).normalized() * (force * (1 - d / radius) * kStep / mass);
}

// Compares the vectors as a whole, so an error in direction counts as much as one in speed. The
// tolerance scales with the expected length, so an expected zero vector would leave no slack.
void expectNear(rf::Vec3 actual, rf::Vec3 expected, float relative) {
    EXPECT_NEAR((actual - expected).length(), 0, expected.length() * relative)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Builds barrels, gas tanks and pop-up targets that share the same two markers, so a test counts
// blasts and wrecks by name whatever caused them.
class ExplosivesTest : public ShotTest {
  protected:
    ExplosivesTest() {
        explosion_ = &marker("Explosion");
        debris_ = &marker("Debris");
        // One unit thick and centred at -0.5, so its top is at y = 0, where the explosions on the
        // ground are expected.
        box("Floor", "Concrete", {0, -0.5f, 0}, {200, 1, 200});
    }

    // With a height of 1.2, a barrel placed at y = 0.6 stands exactly on the floor. Its random
    // delay keeps the script's defaults unless the test sets minTime and maxTime.
    ExplosiveBarrelScript& barrel(rf::Vec3 at) {
        rf::SceneObject& o = box("Barrel", "ExplosiveBarrel", at, {0.8f, 1.2f, 0.8f});
        auto* b = o.addComponent<ExplosiveBarrelScript>();
        b->explosionPrefab = explosion_->ref();
        b->destroyedBarrelPrefab = debris_->ref();
        return *b;
    }

    GasTankScript& gasTank(rf::Vec3 at) {
        rf::SceneObject& o = scene().createObject("Tank");
        o.setTag("GasTank");
        o.transform().setPosition(at);
        o.addComponent<rf::SphereCollider>()->radius = 0.4f;
        // Tests place tanks in the air at y = 1, and without gravity they stay there.
        o.addComponent<rf::Rigidbody>()->useGravity = false;
        auto* tank = o.addComponent<GasTankScript>();
        tank->explosionTimer = 0.4f;
        tank->explosionPrefab = explosion_->ref();
        tank->destroyedGasTankPrefab = debris_->ref();
        return *tank;
    }

    TargetScript& popUp(rf::Vec3 at) {
        rf::SceneObject& o = scene().createObject("PopUp");
        // Kept inactive while it is put together, so that the target's scripts start with the tag,
        // clips and times already in place.
        o.setActive(false);
        o.setTag("Target");
        o.transform().setPosition(at);
        o.addComponent<rf::BoxCollider>()->size = {1, 2, 0.2f};
        rf::ClipPlayer* clips = o.addComponent<rf::ClipPlayer>();
        // With no clip playing by itself, a playing target_down can only come from a hit.
        clips->playOnStart = false;
        for (const char* name : {"target_down", "target_up"}) {
            rf::PlayerClip c;
            c.name = name;
            c.length = 0.25f;
            clips->clips.push_back(c);
        }
        auto* target = o.addComponent<TargetScript>();
        target->minTime = target->maxTime = 5;
        o.setActive(true);
        return *target;
    }

    rf::SceneObject* explosion_ = nullptr;
    rf::SceneObject* debris_ = nullptr;
};

TEST_F(ExplosivesTest, ABarrelExplodesOnceWithItsAreaForce) {
    ExplosiveBarrelScript& b = barrel({0, 0.6f, 0});
    // The barrel destroys itself, so its end is watched through a reference that can tell, not
    // through b.
    rf::ObjectRef barrelObject = b.object().ref();
    rf::Rigidbody& ball = freeBall("Ball", {5, 0.6f, 0}, 10);
    b.explode = true;
    const float gone = runUntil(
        [&] {
            if (barrelObject) {
                b.explode = true;  // marked again while it waits: nothing changes
            }
            return !barrelObject;
        },
        1);
    ASSERT_GT(gone, 0);
    // 0.25 s is the longest default delay; the three frames cover starting the wait and noticing
    // the removal.
    EXPECT_LE(gone, 0.25f + 3 * kFrame);
    runFor(0.1f);

    ASSERT_EQ(countNamed("Debris"), 1);
    EXPECT_NEAR((named("Debris")[0]->transform().position() - rf::Vec3{0, 0.6f, 0}).length(), 0,
                1e-4f);
    ASSERT_EQ(countNamed("Explosion"), 1);
    const rf::Transform& blast = named("Explosion")[0]->transform();
    EXPECT_NEAR((blast.position() - rf::Vec3{0, 0, 0}).length(), 0, 1e-3f) << "on the floor";
    EXPECT_NEAR(blast.forward().y, 1, 1e-4f) << "along the floor's normal";
    // The ball is level with the barrel and the upwards modifier is 0, so the push is purely along
    // x, about 256 units per second. A second blast would exceed the 1% tolerance by far.
    expectNear(ball.velocity(), blastPush({5, 0.6f, 0}, 10, {0, 0.6f, 0}, 12.5f, 4000 * 50, 0),
               0.01f);
    EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(ExplosivesTest, TwoBlastsReachingABarrelInOneFrameSetItOffOnce) {
    ExplosiveBarrelScript& left = barrel({-1.5f, 0.6f, 0});
    ExplosiveBarrelScript& right = barrel({1.5f, 0.6f, 0});
    // At (0, 2) in the plane it is 2.5 units from both of the others, so both blasts reach it.
    rf::ObjectRef third = barrel({0, 0.6f, 2}).object().ref();
    for (ExplosiveBarrelScript* b : {&left, &right}) {
        // Equal bounds take the randomness out of the delay, so both barrels go off in the same
        // frame.
        b->minTime = b->maxTime = 0.1f;
        b->explode = true;
    }
    runFor(1);

    EXPECT_FALSE(third);
    // One wreck for each barrel; a third barrel set off twice would leave a fourth.
    EXPECT_EQ(countNamed("Debris"), 3);
    EXPECT_EQ(countNamed("Explosion"), 3);
}

TEST_F(ExplosivesTest, AStandingTargetInABarrelsBlastFallsAndVanishes) {
    const rf::ObjectRef near = figure({2, 0, 0}).object().ref();
    // Well outside the 12.5 units that a barrel's blast reaches.
    const rf::ObjectRef far = figure({30, 0, 0}).object().ref();
    ExplosiveBarrelScript& b = barrel({0, 0.6f, 0});
    b.minTime = b.maxTime = 0.1f;
    b.explode = true;
    runFor(0.5f);
    ASSERT_TRUE(near);
    EXPECT_GT(near->getComponent<TargetEnemy>()->randomDeath, 0);
    EXPECT_EQ(far->getComponent<TargetEnemy>()->randomDeath, 0);
    // Brings the run to 2.7 s, past the blast at 0.1 s and the roughly two seconds a hit figure
    // stays.
    runFor(2.2f);
    EXPECT_FALSE(near);
    EXPECT_TRUE(far);
}

TEST_F(ExplosivesTest, ABarrelCaughtInAnothersBlastGoesOffAFractionOfASecondLater) {
    for (uint32_t seed = 0; seed < 5; ++seed) {
        // The delay is random, so several seeds are tried. Both barrels are gone at the end of
        // each round, which frees their places for the next one.
        rf::random::seed(seed);
        ExplosiveBarrelScript& first = barrel({0, 0.6f, 0});
        rf::ObjectRef firstObject = first.object().ref();
        rf::ObjectRef second = barrel({2, 0.6f, 0}).object().ref();
        runFrames(2);
        first.explode = true;
        // Both results are readings of the game clock, so their difference is the second barrel's
        // own delay.
        const float firstGone = runUntil([&] { return !firstObject; }, 1);
        const float secondGone = runUntil([&] { return !second; }, 1);
        ASSERT_GT(firstGone, 0);
        ASSERT_GT(secondGone, 0);
        EXPECT_GE(secondGone - firstGone, 0.05f) << "seed " << seed;
        EXPECT_LE(secondGone - firstGone, 0.25f + 2 * kFrame) << "seed " << seed;
    }
}

struct MarkCase {
    BlastKind kind;
    bool targetHit, targetKnockedDown, barrelExplodes, tankHit;
    float tankTimer;
    friend void PrintTo(const MarkCase& c, std::ostream* os) {
        // Indexed by the value of BlastKind, so the order here has to follow the enumerators. The
        // text becomes part of the test's name.
        constexpr const char* kKinds[] = {"launched", "barrel", "gas tank"};
        *os << kKinds[static_cast<int>(c.kind)];
    }
};

class AreaMarkTest : public ExplosivesTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(AreaMarkTest, MarksWhatTheExplosivesKindMarks) {
    TargetScript& target = popUp({-2, 1, 0});
    ExplosiveBarrelScript& b = barrel({2, 0.6f, 0});
    // Long enough that the barrel does not go off by itself before its mark is read.
    b.minTime = b.maxTime = 5;
    GasTankScript& tank = gasTank({0, 1, 2});
    runFrames(2);  // the world has seen them

    // Radius 10 covers all three objects, each about 2 units away. With a force of 0 only the
    // marks are left to check, and they are read at once because no frame needs to pass.
    explodeArea({{0, 1, 0}, 10, 0, 0, GetParam().kind});

    EXPECT_EQ(target.isHit, GetParam().targetHit);
    // Being marked and being knocked down are separate: a barrel's blast sets isHit without
    // starting the clip in the same call.
    EXPECT_EQ(target.getComponent<rf::ClipPlayer>()->isPlaying("target_down"),
              GetParam().targetKnockedDown);
    EXPECT_EQ(b.explode, GetParam().barrelExplodes);
    EXPECT_EQ(tank.isHit, GetParam().tankHit);
    // For a gas tank's blast the timer stays at the 0.4 s that gasTank() set, although the tank is
    // marked.
    EXPECT_FLOAT_EQ(tank.explosionTimer, GetParam().tankTimer);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AreaMarkTest,
    ::testing::Values(MarkCase{BlastKind::Launched, true, true, true, true, kChainedGasTankTimer},
                      MarkCase{BlastKind::Barrel, true, false, true, true, kChainedGasTankTimer},
                      MarkCase{BlastKind::GasTank, false, false, true, true, 0.4f}),
    rf::test::PrintedParamName());

class LaunchedTest : public ExplosivesTest {
  protected:
    ProjectileScript& rocketTemplate() {
        auto& r = bodyTemplate<ProjectileScript, rf::BoxCollider>("Rocket", 1);
        r.object().getComponent<rf::BoxCollider>()->size = {0.2f, 0.2f, 0.6f};
        r.useConstantForce = true;
        r.constantForceSpeed = 2500;  // 50 units per second for a mass of 1
        r.explodeAfter = 3;
        r.destroyDelay = 1;
        r.explosionPrefab = explosion_->ref();
        return r;
    }
};

// At about 50 units per second the rocket needs some 0.2 s for the 10 units to the target, well
// inside the 1 s limit.
TEST_F(LaunchedTest, ARocketOnATargetKnocksItDownTwiceTheEffectAndPushesEverythingInRange) {
    TargetScript& target = popUp({0, 1, 10});
    rf::Rigidbody& ball = freeBall("Ball", {8, 1, 10}, 100);
    ProjectileScript& tmpl = rocketTemplate();
    rf::SceneObject& rocket =
        scene().instantiate(tmpl.object(), {0, 1, 0}, rf::Quat::lookRotation({0, 0, 1}));
    ProjectileScript& projectile = *rocket.getComponent<ProjectileScript>();
    rf::ObjectRef rocketObject = rocket.ref();

    ASSERT_GT(runUntil([&] { return projectile.hasCollided; }, 1), 0);
    EXPECT_TRUE(target.isHit);
    EXPECT_TRUE(target.getComponent<rf::ClipPlayer>()->isPlaying("target_down"));
    EXPECT_EQ(countNamed("Explosion"), 2);
    // The spent rocket stays for destroyDelay; as a kinematic trigger it no longer moves under
    // forces or blocks other bodies.
    EXPECT_TRUE(rocket.getComponent<rf::Rigidbody>()->isKinematic);
    EXPECT_TRUE(rocket.getComponent<rf::BoxCollider>()->isTrigger);

    // Read while the rocket still exists, since the expected push depends on where exactly it
    // stopped.
    const rf::Vec3 centre = rocket.transform().position();
    // The force shows in the velocity only after a physics step, and a single frame need not
    // contain one.
    runFrames(3);
    // Two effects appear but only one push is expected, roughly 2.1 units per second at this
    // distance.
    expectNear(ball.velocity(), blastPush({8, 1, 10}, 100, centre, 50, 250 * 50, 3), 0.01f);

    runFor(3.5f);  // past the self-explosion time: a rocket that struck something has none
    EXPECT_EQ(countNamed("Explosion"), 2);
    EXPECT_FALSE(rocketObject);
    EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(LaunchedTest, AConstantForceProjectileIsPushedOnceAndExplodesAfterItsDelay) {
    ProjectileScript& tmpl = rocketTemplate();
    tmpl.explodeAfter = 0.5f;
    tmpl.destroyDelay = 0.25f;
    // Set on the template, so the copy made next has it. The mass halves the launch speed to 2500
    // * 0.02 / 2 = 25 units per second.
    tmpl.object().getComponent<rf::Rigidbody>()->mass = 2;
    rf::SceneObject& rocket =
        scene().instantiate(tmpl.object(), {0, 5, 0}, rf::Quat::lookRotation({0, 1, 1}));
    rf::ObjectRef rocketObject = rocket.ref();
    const rf::Vec3 course = rf::Vec3{0, 1, 1}.normalized();

    const float exploded = runUntil([&] { return countNamed("Explosion") > 0; }, 2);
    EXPECT_GE(exploded, 0.5f);
    EXPECT_LE(exploded, 0.5f + 3 * kFrame);
    // A force that kept acting would reach about 625 units per second after the 25 steps in 0.5 s,
    // so 25 shows a single push.
    expectNear(rocket.getComponent<rf::Rigidbody>()->velocity(), course * (2500 * kStep / 2),
               1e-3f);
    EXPECT_NEAR(rf::dot(rocket.transform().forward(), course), 1, 1e-4f) << "faces its flight";

    const float gone = runUntil([&] { return !rocketObject; }, 1);
    EXPECT_NEAR(gone - exploded, 0.25f, 2 * kFrame);
    EXPECT_EQ(countNamed("Explosion"), 1);
}

class GrenadeHeightTest : public ExplosivesTest,
                          public ::testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(GrenadeHeightTest, ShowsItsExplosionOnlyWithGroundWithinFiftyUnitsButPushesAnyway) {
    const auto [height, explosions] = GetParam();
    auto& tmpl = bodyTemplate<GrenadeScript>("Grenade", 1);
    tmpl.object().getComponent<rf::SphereCollider>()->radius = 0.1f;
    // No throw, so the blast is expected at the launch point itself.
    tmpl.minimumForce = tmpl.maximumForce = 0;
    tmpl.grenadeTimer = 0.3f;
    tmpl.explosionPrefab = explosion_->ref();
    rf::ObjectRef grenade = scene().instantiate(tmpl.object(), {0, height, 0}, {}).ref();
    rf::Rigidbody& ball = freeBall("Ball", {4, height, 0}, 10);

    runFor(0.5f);
    EXPECT_FALSE(grenade);
    ASSERT_EQ(countNamed("Explosion"), explosions);
    if (explosions > 0) {
        EXPECT_NEAR(named("Explosion")[0]->transform().position().y, 0, 1e-3f);
    }
    // The push is checked at both heights, so it must not depend on finding ground. The nearest
    // point is 3.5 away, which gives 1750 * 0.86 * 0.02 / 10, about 3 units per second, tilted up
    // by the modifier of 3.
    expectNear(ball.velocity(), blastPush({4, height, 0}, 10, {0, height, 0}, 25, 350 * 5, 3),
               0.02f);
}

INSTANTIATE_TEST_SUITE_P(Heights, GrenadeHeightTest,
                         ::testing::Values(std::pair{10.0f, 1}, std::pair{60.0f, 0}),
                         rf::test::PrintedParamName());

struct TankCase {
    const char* name;
    bool byBlast;        // marked by a barrel's blast, else by a bullet
    float expectedWait;  // seconds from its first burning frame to the blast
};

class GasTankTest : public ExplosivesTest, public ::testing::WithParamInterface<TankCase> {};

TEST_P(GasTankTest, WaitsItsTimerOrAFractionWhenABlastMarkedIt) {
    GasTankScript& tank = gasTank({0, 1, 0});
    rf::ObjectRef tankObject = tank.object().ref();
    runFrames(2);
    float marked = 0;
    if (GetParam().byBlast) {
        ExplosiveBarrelScript& b = barrel({2, 0.6f, 0});
        rf::ObjectRef barrelObject = b.object().ref();
        b.explode = true;
        // The barrel's disappearance dates the mark, since its blast marks the tank at that
        // moment.
        marked = runUntil([&] { return !barrelObject; }, 1);
    } else {
        tank.isHit = true;  // what a bullet does
        marked = rf::Time::time();
    }
    const float gone = runUntil([&] { return !tankObject; }, 1);

    // It starts burning in the frame after the mark and waits from there.
    EXPECT_GE(gone - marked, GetParam().expectedWait + kFrame * 0.5f);
    EXPECT_LE(gone - marked, GetParam().expectedWait + 3 * kFrame);
    // In the blast case the barrel adds a wreck and an explosion of its own to the tank's.
    EXPECT_EQ(countNamed("Debris"), GetParam().byBlast ? 2 : 1);
    EXPECT_EQ(countNamed("Explosion"), GetParam().byBlast ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Marks, GasTankTest,
                         ::testing::Values(TankCase{"ByBullet", false, 0.4f},
                                           TankCase{"ByBlast", true, kChainedGasTankTimer}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shot_test
