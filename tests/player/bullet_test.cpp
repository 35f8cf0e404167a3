// The player's bullet: impacts by the struck surface's tag, marks on targets and props, its
// lifetimes, the player's own body, and no tunnelling at the guns' speed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "param_name.h"
#include "player/bullet_script.h"
#include "player/explosive_barrel_script.h"
#include "player/gas_tank_script.h"
#include "player/target_enemy.h"
#include "shot_fixture.h"

namespace shot_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kGunSpeed = 400;  // what the guns give a bullet, units per second

// The constructor sets up one template bullet and fire() puts copies of it into the scene, so a
// test that wants other settings has to change bullet_ before it fires.
class BulletTest : public ShotTest {
  protected:
    BulletTest() {
        // The 0.05 passed here is the body's mass; the collider radius on the next line only
        // happens to be the same number.
        BulletScript& b = bodyTemplate<BulletScript>("Bullet", 0.05f);
        b.object().getComponent<rf::SphereCollider>()->radius = 0.05f;
        b.destroyAfter = 3;
        b.destroyOnImpact = true;
        // Each entry has a name of its own, so counting by name shows which list, and which entry
        // of it, the bullet drew from.
        b.bloodImpactPrefabs = {marker("BloodImpact").ref()};
        b.metalImpactPrefabs = {marker("MetalImpact").ref(), marker("MetalSparks").ref(),
                                marker("MetalDust").ref()};
        b.dirtImpactPrefabs = {marker("DirtImpact").ref()};
        b.concreteImpactPrefabs = {marker("ConcreteImpact").ref(), marker("ConcreteDust").ref()};
        bullet_ = &b;
    }

    // The direction need not be a unit vector, because it is normalized before the speed is
    // applied. The returned reference is good only while the bullet exists, so a test that
    // outlives the bullet keeps its ref(), which turns false once the object is gone.
    rf::SceneObject& fire(rf::Vec3 from, rf::Vec3 direction, float speed = kGunSpeed) {
        rf::SceneObject& b =
            scene().instantiate(bullet_->object(), from, rf::Quat::lookRotation(direction));
        b.getComponent<rf::Rigidbody>()->setVelocity(direction.normalized() * speed);
        return b;
    }

    // Sums the markers of all four lists, so a total of 1 also rules out an extra impact from
    // another surface's list. A marker added to the constructor's lists has to be added here too.
    int impactsTotal() {
        int n = 0;
        for (const char* name : {"BloodImpact", "MetalImpact", "MetalSparks", "MetalDust",
                                 "DirtImpact", "ConcreteImpact", "ConcreteDust"}) {
            n += countNamed(name);
        }
        return n;
    }

    BulletScript* bullet_ = nullptr;
};

struct SurfaceCase {
    const char* tag;
    std::vector<const char*> impacts;  // the surface's list; empty: no impact expected
};

class BulletSurfaceTest : public BulletTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(BulletSurfaceTest, LeavesOneImpactOfTheSurfacesListFacingOutOfTheWall) {
    box("Wall", GetParam().tag, {0, 0, 10}, {4, 4, 0.2f});
    rf::ObjectRef shot = fire({0, 0, 0}, {0, 0, 1}).ref();
    runFrames(10);

    EXPECT_FALSE(shot) << "the bullet is gone at the end of its contact frame";
    // A list of three still yields one impact: its entries are alternatives, not a set to be
    // spawned together.
    EXPECT_EQ(impactsTotal(), GetParam().impacts.empty() ? 0 : 1);
    for (const char* impactName : GetParam().impacts) {
        for (rf::SceneObject* impact : named(impactName)) {
            const rf::Vec3 forward = impact->transform().forward();
            // The bullet flies along +z, so a forward of -1 tells the wall's normal from the
            // bullet's own rotation.
            EXPECT_NEAR(forward.z, -1, 1e-3f) << "faces along the wall's normal";
            // The wall's near face is at 10 - 0.1 = 9.9, and a bullet of radius 0.05 touches it
            // with its centre at 9.85.
            EXPECT_NEAR(impact->transform().position().z, 9.85f, 0.1f) << "where the bullet was";
        }
    }
    EXPECT_THAT(problems(), IsEmpty()) << "two destroy requests in one frame are harmless";
}

INSTANTIATE_TEST_SUITE_P(
    ByTag, BulletSurfaceTest,
    ::testing::Values(SurfaceCase{"Blood", {"BloodImpact"}},
                      SurfaceCase{"Metal", {"MetalImpact", "MetalSparks", "MetalDust"}},
                      SurfaceCase{"Dirt", {"DirtImpact"}},
                      SurfaceCase{"Concrete", {"ConcreteImpact", "ConcreteDust"}},
                      SurfaceCase{"Untagged", {}}),
    [](const auto& info) { return std::string(info.param.tag); });

// Counts how often an object's components are destroyed.
class DestroyCounter : public rf::Component {
  public:
    // Shared by all instances and kept between tests in one process, so a test has to set it to
    // zero before it counts.
    static inline int destroyed = 0;
    void onDestroy() override { ++destroyed; }
};

TEST_F(BulletTest, RemovedTwiceInItsContactFrameItGoesOnceAfterLeavingItsImpact) {
    // destroyOnImpact asks for the removal first; the metal surface asks again after the impact.
    rf::TypeRegistry::global().add<DestroyCounter>("DestroyCounter");
    // Added to the template before firing, so that the fired copy carries the counter as well.
    bullet_->object().addComponent<DestroyCounter>();
    DestroyCounter::destroyed = 0;
    box("Wall", "Metal", {0, 0, 10}, {4, 4, 0.2f});
    rf::ObjectRef shot = fire({0, 0, 0}, {0, 0, 1}).ref();
    ASSERT_GT(runUntil([&] { return !shot; }, 1), 0);
    // Leaves time for a second destruction to show up in the counter, if there were one.
    runFrames(2);

    EXPECT_EQ(DestroyCounter::destroyed, 1);
    EXPECT_EQ(impactsTotal(), 1);
    EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(BulletTest, TheStruckBodysObjectGivesTheTagNotTheColliders) {
    // A metal plate on a dirt-tagged body: the contact reports the body's object.
    rf::SceneObject& cart = scene().createObject("Cart");
    cart.setTag("Dirt");
    cart.transform().setPosition({0, 0, 10});
    rf::Rigidbody* body = cart.addComponent<rf::Rigidbody>();
    // Kinematic, so the cart neither falls nor is pushed away before the bullet arrives.
    body->isKinematic = true;
    rf::SceneObject& plate = scene().createObject("Plate", &cart);
    plate.setTag("Metal");
    plate.addComponent<rf::BoxCollider>()->size = {4, 4, 0.2f};

    fire({0, 0, 0}, {0, 0, 1});
    runFrames(10);

    EXPECT_EQ(countNamed("DirtImpact"), 1);
    // Together with the line above this shows that the plate's own Metal tag added no impact.
    EXPECT_EQ(impactsTotal(), 1);
}

TEST_F(BulletTest, EveryEntryOfAListCanBeChosen) {
    box("Wall", "Metal", {0, 0, 10}, {40, 4, 0.2f});
    for (int i = 0; i < 30; ++i) {
        // The shots start at x = -15 to 14, inside the wall's -20 to 20, and one unit apart so
        // that they do not touch each other. If the three entries are equally likely, a given one
        // is missed by all 30 shots with a chance of (2/3)^30, about 5 in a million.
        fire({-15 + i * 1.0f, 0, 0}, {0, 0, 1});
    }
    runFrames(10);

    EXPECT_EQ(impactsTotal(), 30);
    EXPECT_GT(countNamed("MetalImpact"), 0);
    EXPECT_GT(countNamed("MetalSparks"), 0);
    EXPECT_GT(countNamed("MetalDust"), 0);
}

TEST_F(BulletTest, ATargetIsMarkedAndBleedsAlongTheBulletsFlight) {
    TargetEnemy* target = &figure({0, 0, 10});
    // Two bullets in the same step: one death.
    fire({-0.2f, 0, 0}, {0, 0, 1});
    // Both start at the same distance and speed, 0.2 to either side of the centre, so they arrive
    // together.
    fire({0.2f, 0, 0}, {0, 0, 1});
    runFrames(10);

    ASSERT_EQ(countNamed("BloodImpact"), 2);
    for (rf::SceneObject* impact : named("BloodImpact")) {
        // Opposite in sign to the wall impacts: blood keeps the +z of the flight instead of
        // turning to the surface normal.
        EXPECT_NEAR(impact->transform().forward().z, 1, 1e-3f) << "the bullet's rotation";
    }
    ASSERT_GE(target->randomDeath, 1);
    int deathBools = 0;
    for (const char* name : {"Death1", "Death2", "Death3", "Death4"}) {
        deathBools += target->Anim->getBool(name) ? 1 : 0;
    }
    // A second hit that drew a death of its own could leave two of the flags set.
    EXPECT_EQ(deathBools, 1);
    EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(BulletTest, MarksBarrelsAndGasTanks) {
    ExplosiveBarrelScript* barrel = box("Barrel", "ExplosiveBarrel", {-2, 0, 10}, {1, 2, 1})
                                        .addComponent<ExplosiveBarrelScript>();
    barrel->minTime = barrel->maxTime = 5;  // stays put for the test
    rf::SceneObject& tankObject = box("Tank", "GasTank", {2, 0, 10}, {1, 2, 1});
    GasTankScript* tank = tankObject.addComponent<GasTankScript>();
    // Far longer than the ten frames run below, so the tank still exists when its mark is read.
    tank->explosionTimer = 5;

    rf::ObjectRef first = fire({-2, 0, 0}, {0, 0, 1}).ref();
    rf::ObjectRef second = fire({2, 0, 0}, {0, 0, 1}).ref();
    runFrames(10);

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(barrel->explode);
    // Shows that the barrel has already acted on the mark, not merely received it.
    EXPECT_TRUE(barrel->routineStarted);
    EXPECT_TRUE(tank->isHit);
    EXPECT_EQ(impactsTotal(), 0);
}

TEST_F(BulletTest, WithoutDestroyOnImpactItStaysForTheRandomDelay) {
    bullet_->destroyOnImpact = false;
    bullet_->minDestroyTime = 0.4f;
    bullet_->maxDestroyTime = 0.6f;
    // The recorder gives the moment of contact. The delay counts from there, not from the shot,
    // which needs about 0.05 s for 5 units at 100 units per second.
    ContactRecorder* wall =
        box("Wall", "Untagged", {0, 0, 5}, {4, 4, 0.2f}).addComponent<ContactRecorder>();
    rf::ObjectRef shot = fire({0, 0, 0}, {0, 0, 1}, 100).ref();

    const float gone = runUntil([&] { return !shot; }, 3);
    ASSERT_GT(wall->firstContact, 0);
    EXPECT_GE(gone - wall->firstContact, 0.4f);
    // The upper bound allows two frames because the removal is only noticed between frames.
    EXPECT_LE(gone - wall->firstContact, 0.6f + 2 * kFrame);
    EXPECT_EQ(impactsTotal(), 0);
}

TEST_F(BulletTest, ABulletThatHitsNothingGoesAfterItsLifetime) {
    bullet_->destroyAfter = 0.5f;
    rf::ObjectRef shot = fire({0, 0, 0}, {0, 0, 1}, 10).ref();
    // The result is a reading of the game clock. It can be compared with the lifetime directly
    // because the shot is fired before any frame has run.
    const float gone = runUntil([&] { return !shot; }, 2);
    EXPECT_GE(gone, 0.5f);
    EXPECT_LE(gone, 0.5f + 2 * kFrame);
}

TEST_F(BulletTest, ThePlayersBodyIsReportedOnceAndPassedThrough) {
    bullet_->destroyOnImpact = false;
    // A delay of 10 s keeps the bullet through both passes, and its 3 s lifetime is longer than
    // the 1 s run too.
    bullet_->minDestroyTime = bullet_->maxDestroyTime = 10;
    box("Body", "Player", {0, 0, 3}, {1, 2, 1});
    rf::SceneObject& shot = fire({0, 0, 0}, {0, 0, 1}, 20);
    runFor(0.5f);
    // Whatever the first contact did to it, send it at the body again.
    shot.transform().setPosition({0, 0, 1});
    shot.getComponent<rf::Rigidbody>()->setVelocity({0, 0, 20});
    runFor(0.5f);

    // The body ends at z = 3.5. From z = 1 at 20 units per second the bullet covers about 10 units
    // in half a second, so a position beyond 4 means it was not stopped.
    EXPECT_GT(shot.transform().position().z, 4) << "it went through the body";
    // Exactly one message is expected although the bullet met the body twice.
    EXPECT_THAT(problems(), ElementsAre("Collides with player"));
}

class BulletTunnelTest : public BulletTest, public ::testing::WithParamInterface<float> {};

// In physics steps of 0.02 s a bullet covers 8 units at 400 units per second and 16 at 800,
// against a sheet 0.02 thick. Checking only the positions at the ends of steps would miss it.
TEST_P(BulletTunnelTest, StopsAtAThinWall) {
    box("Sheet", "Metal", {0, 0, 30}, {4, 4, 0.02f});
    rf::ObjectRef shot = fire({0, 0, 0}, {0, 0, 1}, GetParam()).ref();
    float furthest = 0;
    for (int i = 0; i < 30 && shot; ++i) {
        runFrames(1);
        // Checked again because the bullet may have gone during the frame just run.
        if (shot) {
            furthest = std::max(furthest, shot->transform().position().z);
        }
    }
    EXPECT_FALSE(shot);
    EXPECT_LT(furthest, 30);
    // The impact proves that the sheet ended the flight, and not the bullet's lifetime.
    EXPECT_EQ(impactsTotal(), 1);
}

INSTANTIATE_TEST_SUITE_P(GunSpeeds, BulletTunnelTest, ::testing::Values(kGunSpeed, 2 * kGunSpeed),
                         rf::test::PrintedParamName());

}  // namespace
}  // namespace shot_test
