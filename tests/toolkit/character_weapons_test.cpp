// The character's weapon slots, pickups, cycling, grenades and the throw.
#include <gmock/gmock.h>

#include "character_fixture.h"
#include "toolkit/vex_weapon.h"
#include "toolkit/vex_weapon_list.h"

namespace toolkit::test {
namespace {

// Provides a shared weapon list among the templates and characters armed from it. Tests name
// weapons by their index in that list and slots by their index in Weapon, and the two must not be
// mixed up.
class WeaponSlots : public CharacterTest {
  protected:
    WeaponSlots() {
        rf::SceneObject& asset = engine.templates().createObject("WeaponList");
        list = asset.addComponent<VexWeaponList>();
        // The order fixes the indices the tests use: Pistol 0, Rifle 1, Shotgun 2, Launcher 3,
        // Blade 4, Laser 5.
        for (const char* name : {"Pistol", "Rifle", "Shotgun", "Launcher", "Blade", "Laser"}) {
            rf::SceneObject& w = engine.templates().createObject(name);
            w.addComponent<VexWeapon>()->WeaponName = name;
            list->weapons.push_back(w.ref());
        }
    }

    // A character with `slots` weapon slots and the given initial weapons (list indices).
    VexTopDownCharInventory& armed(int slots, std::vector<int> initial) {
        // The inventory is configured in the callback so that the list, the slot limit and the
        // hand are known when the character fills its slots. The lambda captures the parameters by
        // reference, so it must not outlive this call.
        return character(100, 1, [&](rf::SceneObject& body) {
            auto* inventory = body.getComponent<VexTopDownCharInventory>();
            inventory->WeaponListObject = list->object().ref();
            inventory->playerWeaponLimit = slots;
            rf::SceneObject& hand = scene().createObject("WeaponR", &body);
            inventory->WeaponR = hand.ref();
            for (int i : initial) {
                inventory->InitialWeapons.push_back(list->weapons[i]);
            }
        });
    }

    static std::string slotName(const VexTopDownCharInventory& c, int slot) {
        // A slot whose weapon was destroyed or never set yields null and is reported as "empty".
        // The slot number itself must be in range.
        const rf::SceneObject* w = c.Weapon[slot].get();
        return w ? w->name() : "empty";
    }

    VexWeaponList* list = nullptr;
};

TEST_F(WeaponSlots, InitialWeaponsFillTheSlotsAndTheLastIsActive) {
    VexTopDownCharInventory& soldier = armed(2, {3, 5});
    EXPECT_EQ(slotName(soldier, 0), "Player_Launcher");
    EXPECT_EQ(slotName(soldier, 1), "Player_Laser");
    // These are list indices, not slots: slot 0 holds weapon 3 and slot 1 holds weapon 5.
    EXPECT_THAT(soldier.actualWeaponTypes, testing::ElementsAre(3, 5));
    EXPECT_EQ(soldier.ActiveWeapon, 1);
    EXPECT_TRUE(soldier.Armed);
    EXPECT_FALSE(soldier.Weapon[0]->activeSelf());
    EXPECT_TRUE(soldier.Weapon[1]->activeSelf());
    EXPECT_EQ(soldier.currentVexWeapon()->Player.get(), &soldier.object());
}

TEST_F(WeaponSlots, APickupWithEverySlotFullReplacesTheActiveWeaponAtOnce) {
    VexTopDownCharInventory& soldier = armed(2, {0, 1});
    // Keeps hold of the old rifle so the test can see it destroyed. No frame runs before the
    // check, so the replacement must remove it immediately.
    rf::ObjectRef replaced = soldier.Weapon[1];
    // Slot 1 is active because the last initial weapon is. The shotgun therefore lands there and
    // the pistol in slot 0 is untouched.
    soldier.PickupWeapon(2);
    EXPECT_EQ(replaced.get(), nullptr);
    EXPECT_EQ(slotName(soldier, 0), "Player_Pistol");
    EXPECT_EQ(slotName(soldier, 1), "Player_Shotgun");
    EXPECT_THAT(soldier.actualWeaponTypes, testing::ElementsAre(0, 2));
    // A number outside the list is refused with a warning.
    soldier.PickupWeapon(42);
    EXPECT_EQ(slotName(soldier, 1), "Player_Shotgun");
}

TEST_F(WeaponSlots, CyclingSkipsEmptySlotsAndWrapsAround) {
    VexTopDownCharInventory& soldier = armed(3, {0, 1, 2});
    // Empties the middle slot completely, both the object and the reference to it.
    scene().destroyImmediate(*soldier.Weapon[1]);
    soldier.Weapon[1].reset();
    soldier.ChangeToWeapon(0);
    // Starting from slot 0, the empty slot 1 is passed over to reach 2, the next step wraps to 0,
    // and the one after skips 1 again.
    const int expected[] = {2, 0, 2};
    for (int slot : expected) {
        soldier.ChangeWeapon();
        EXPECT_EQ(soldier.ActiveWeapon, slot);
        EXPECT_TRUE(soldier.Weapon[slot]->activeSelf());
    }
    soldier.ChangeToWeapon(1);  // empty: nothing changes
    EXPECT_EQ(soldier.ActiveWeapon, 2);
}

TEST_F(WeaponSlots, GrenadesAreCappedAndTheThrowForceIsClampedPerAxis) {
    VexTopDownCharInventory& soldier = armed(2, {});
    EXPECT_FALSE(soldier.Armed);
    soldier.grenadesCount = 8;
    // 8 + 4 would be 12; the count stops at 10.
    soldier.LoadGrenades(4);
    EXPECT_EQ(soldier.grenadesCount, 10);

    // 40 m to the aim point, a grenade speed of 1: (25 forward + 2000 up) x 2, up clamped.
    const rf::Vec3 force =
        VexTopDownCharInventory::grenadeThrowForce({0, 0, 1}, 1, 40, soldier.ThrowGrenadeMaxForce);
    // Forward is 25 x 2 = 50 and stays below its limit, while up is 2000 x 2 = 4000 and is cut to
    // 1700. Limiting the length of the whole vector would have reduced the forward part too.
    EXPECT_NEAR(force.z, 50, 1e-4f);
    EXPECT_NEAR(force.y, 1700, 1e-4f);
    EXPECT_EQ(force.x, 0);
}

}  // namespace
}  // namespace toolkit::test
