// The shipped weapon list: eight templates numbered by their place in the list, each a weapon of
// the fire mode its name promises with what that mode needs to fire.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/register_types.h"
#include "platform/core/engine.h"
#include "platform/data/scene_library.h"
#include "toolkit/vex_bullet.h"
#include "toolkit/vex_weapon.h"
#include "toolkit/vex_weapon_laser_beam.h"
#include "toolkit/vex_weapon_list.h"

namespace toolkit {
namespace {

using WT = VexWeapon::WT;

// Loads the real weapon list from the assets folder and compares it, entry by entry, with a table
// of number, name and fire mode. The loop then checks the prefab that the mode calls for, and the
// lines after it check the values that set apart weapons sharing a mode. Loading problems gather
// in one report, which is examined only at the end, so a warning from any load fails the test too.
TEST(ShippedWeaponList, NumbersTheEightWeaponsInItsOwnOrder) {
    rf::Engine engine;
    rf::app::registerAllTypes();
    rf::SceneLibrary library(ROTORFALL_ASSETS_DIR, engine);
    rf::DataReport report;
    ASSERT_TRUE(library.loadProjectSettings(report));
    rf::SceneObject* asset = library.templateRoot("toolkit/WeaponList", report);
    ASSERT_NE(asset, nullptr);
    const VexWeaponList* list = VexWeaponList::of(asset->ref());
    ASSERT_NE(list, nullptr);

    struct Entry {
        int number;
        const char* name;
        WT type;
    };
    const Entry expected[] = {
        {VexWeaponList::Pistol, "Pistol", WT::Pistol},
        {VexWeaponList::Rifle, "Rifle", WT::Rifle},
        {VexWeaponList::Shotgun, "Shotgun", WT::Rifle},
        {VexWeaponList::RocketLauncher, "RocketLauncher", WT::RocketLauncher},
        {VexWeaponList::Melee, "Melee", WT::Melee},
        {VexWeaponList::Laser, "Laser", WT::Laser},
        {VexWeaponList::FireThrower, "FireThrower", WT::Minigun},
        {VexWeaponList::IceThrower, "IceThrower", WT::Minigun},
    };
    ASSERT_EQ(list->size(), VexWeaponList::kShippedCount);
    for (const Entry& e : expected) {
        const VexWeapon* w = list->weapon(e.number);
        ASSERT_NE(w, nullptr) << e.name;
        EXPECT_EQ(w->WeaponName, e.name);
        EXPECT_EQ(w->Type, e.type) << e.name;
        // This leans on the order of the WT enum: modes placed before Melee must have a bullet
        // prefab, so moving an enumerator changes which entries are checked. Melee itself matches
        // neither branch and is tested for name and mode alone.
        if (e.type < WT::Melee) {
            ASSERT_TRUE(w->BulletPrefab) << e.name;
            EXPECT_NE(w->BulletPrefab->getComponent<VexBullet>(), nullptr) << e.name;
        } else if (e.type == WT::Laser) {
            ASSERT_TRUE(w->laserBeamPrefab);
            EXPECT_NE(w->laserBeamPrefab->getComponent<VexWeaponLaserBeam>(), nullptr);
        }
    }
    // The Shotgun has the Rifle's mode; several bullets per shot and a spread angle make the
    // difference.
    EXPECT_GT(list->weapon(VexWeaponList::Shotgun)->BulletsPerShoot, 1);
    EXPECT_GT(list->weapon(VexWeaponList::Shotgun)->radialAngleDirection, 0);
    EXPECT_TRUE(list->weapon(VexWeaponList::RocketLauncher)
                    ->BulletPrefab->getComponent<VexBullet>()
                    ->RadialDamage);
    // Both throwers are Miniguns, told apart here by the sign of this factor.
    EXPECT_LT(list->weapon(VexWeaponList::IceThrower)->tempModFactor, 0);
    EXPECT_GT(list->weapon(VexWeaponList::FireThrower)->tempModFactor, 0);
    // With eight entries the valid numbers are 0 to 7; these two lie just outside.
    EXPECT_EQ(list->weaponTemplate(-1), nullptr);
    EXPECT_EQ(list->weaponTemplate(8), nullptr);
    EXPECT_TRUE(report.errors.empty() && report.warnings.empty());
    engine.templates().clearAll();
}

}  // namespace
}  // namespace toolkit
