// The shipped templates of bullets, impacts, explosives and targets: they load cleanly, and the
// shipped bullet, barrel and gas tank do what the guns and the towers rely on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/data/scene_library.h"
#include "player/explosive_barrel_script.h"
#include "player/gas_tank_script.h"
#include "shot_fixture.h"
#include "toolkit/toolkit_types.h"

namespace shot_test {
namespace {

using ::testing::IsEmpty;

// Runs the shipped assets through a scene library bound to the engine that ShotTest builds.
// Templates are fetched by name, cloned into the live scene over a metal floor and then judged by
// the objects that remain. Load problems collect in one report per test, while problems at run
// time go to the log that problems() reads.
class ShippedShotTemplatesTest : public ShotTest {
  protected:
    ShippedShotTemplatesTest() : library_(ROTORFALL_ASSETS_DIR, engine_) {
        // The bullet also carries the toolkit's projectile, which damages enemies.
        registerToolkitTypes();
        // EXPECT rather than ASSERT: a constructor cannot use the fatal form, which returns from
        // the function.
        EXPECT_TRUE(library_.loadProjectSettings(report_));
        // The box is 1 high and centred at -0.5, so the walking surface is y = 0.
        box("Floor", "Metal", {0, -0.5f, 0}, {40, 1, 40});
    }

    // Names are relative to "player/", so "projectiles/Bullet" looks up
    // "player/projectiles/Bullet". The result is the template itself: clone it through place() or
    // fire() instead of changing it.
    rf::SceneObject& shipped(const std::string& name) {
        rf::SceneObject* root = library_.templateRoot("player/" + name, report_);
        EXPECT_NE(root, nullptr) << name;
        return *root;
    }

    rf::SceneObject& place(const std::string& name, rf::Vec3 at) {
        return scene().instantiate(shipped(name), at, rf::Quat::identity());
    }

    // A shipped bullet fired as the guns fire it.
    void fire(rf::Vec3 from, rf::Vec3 direction) {
        rf::SceneObject& bullet = scene().instantiate(shipped("projectiles/Bullet"), from,
                                                      rf::Quat::lookRotation(direction));
        // Normalising keeps the speed at 400 whatever the length of the direction: {0, -1, 1}
        // would otherwise fly at about 566.
        bullet.getComponent<rf::Rigidbody>()->setVelocity(direction.normalized() * 400);
    }

    rf::SceneLibrary library_;
    rf::DataReport report_;
};

TEST_F(ShippedShotTemplatesTest, LoadWithNoErrorOrWarning) {
    int loaded = 0;
    for (const std::string& name : library_.templateNames()) {
        if (name.starts_with("player/projectiles/") || name.starts_with("player/impacts/") ||
            name.starts_with("player/props/")) {
            EXPECT_NE(library_.templateRoot(name, report_), nullptr) << name;
            ++loaded;
        }
    }
    // Guards the loop above: if the prefixes matched nothing, no template would load and the test
    // would still pass.
    EXPECT_GE(loaded, 20);
    std::vector<std::string> faults;
    for (const auto& e : report_.errors) {
        faults.push_back(e.describe());
    }
    for (const auto& w : report_.warnings) {
        faults.push_back(w.describe());
    }
    EXPECT_THAT(faults, IsEmpty());
}

TEST_F(ShippedShotTemplatesTest, ABulletOnAMetalFloorLeavesOneMetalImpactThatDespawns) {
    // The shot drops 3 while moving 3 forward, so it meets the floor at z = 3 after about 0.011 s,
    // well inside the 0.2 s run.
    fire({0, 3, 0}, {0, -1, 1});
    runFor(0.2f);
    // Either metal impact is accepted, but the sum must be 1: two impacts from one bullet fail as
    // well.
    const int impacts = countNamed("MetalImpact") + countNamed("MetalSparksImpact");
    EXPECT_EQ(impacts, 1);
    EXPECT_EQ(countNamed("Bullet"), 0);
    runFor(4);
    EXPECT_EQ(countNamed("MetalImpact") + countNamed("MetalSparksImpact"), 0);
    EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(ShippedShotTemplatesTest, AShotBarrelBlowsUpItsNeighboursAndLeavesDebrisThatClearsAway) {
    // References are kept instead of pointers because the objects are destroyed during the run; a
    // reference then tests false.
    rf::ObjectRef shot = place("props/ExplosiveBarrel", {0, 0.6f, 5}).ref();
    rf::ObjectRef neighbour = place("props/ExplosiveBarrel", {1.5f, 0.6f, 5}).ref();
    rf::ObjectRef tank = place("props/GasTank", {-1.5f, 0.6f, 5}).ref();
    runFor(0.5f);  // the tank settles on the floor
    fire({0, 0.6f, 0}, {0, 0, 1});
    runFor(1);

    EXPECT_FALSE(shot);
    EXPECT_FALSE(neighbour);
    EXPECT_FALSE(tank) << "a tank reached by a blast goes off 0.05 s after it starts burning";
    EXPECT_EQ(countNamed("DestroyedBarrel"), 2);
    EXPECT_EQ(countNamed("DestroyedGasTank"), 1);
    // One explosion for each of the three props, so a prop that went off twice would show here.
    EXPECT_EQ(countNamed("Explosion"), 3);
    runFor(10);
    EXPECT_EQ(countNamed("DestroyedBarrel") + countNamed("DestroyedGasTank"), 0);
    EXPECT_EQ(countNamed("Explosion"), 0);
    EXPECT_THAT(problems(), IsEmpty());
}

}  // namespace
}  // namespace shot_test
