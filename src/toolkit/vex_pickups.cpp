/*
 * Defines what each kind of pickup is called and what it does to the collecting character.
 * PickupObjectNow in the base class calls give with the inventory and the active weapon slot, and
 * consumes the pickup only on true. Ammunition, grenades and health test the character's state
 * before changing anything, while keys and weapons pass on their enum value as a number. SetName
 * fills itemName, which Initialize copies into the label.
 */
#include "toolkit/vex_pickups.h"

#include <string>

#include "toolkit/top_down_char_inventory.h"
#include "toolkit/vex_weapon.h"

namespace toolkit {

namespace {

// The enum value itself is the index, so it must lie inside the names table: Ammo::Small is 4 and
// reads the fifth entry.
template <typename E>
std::string enumName(E value) {
    return rf::EnumNames<E>::names[static_cast<size_t>(value)];
}

}  // namespace

void VexPickupAmmo::describe(rf::TypeBuilder<VexPickupAmmo>& t) {
    t.base<VexPickupObject>();
    t.field("LoadType", &VexPickupAmmo::LoadType);
}

void VexPickupAmmo::SetName() {
    itemName = enumName(LoadType) + " Ammo";
}

bool VexPickupAmmo::give(VexTopDownCharInventory& collector, int activeWeapon) {
    // The slot comes from the caller, so it is checked before the unsigned cast, which would turn
    // -1 into a huge index.
    if (activeWeapon < 0 || activeWeapon >= static_cast<int>(collector.Weapon.size())) {
        return false;
    }
    rf::SceneObject* weaponObject = collector.Weapon[static_cast<size_t>(activeWeapon)].get();
    VexWeapon* weapon = weaponObject ? weaponObject->getComponent<VexWeapon>() : nullptr;
    const int divisor = static_cast<int>(LoadType);
    if (!weapon || divisor <= 0) {
        return false;
    }
    // Integer division sets the spare-clip threshold: with Clips 3, Full gives 3, Medium 1 and
    // Small 0. A full clip with one spare therefore refuses Medium but accepts Full.
    if (weapon->ActualBullets >= weapon->Bullets &&
        weapon->ActualClips >= weapon->Clips / divisor) {
        return false;
    }
    weapon->LoadAmmo(divisor);
    return true;
}

void VexPickupGrenades::describe(rf::TypeBuilder<VexPickupGrenades>& t) {
    t.base<VexPickupObject>();
    t.field("quantity", &VexPickupGrenades::quantity);
}

void VexPickupGrenades::SetName() {
    itemName = "Grenades x" + std::to_string(quantity);
}

bool VexPickupGrenades::give(VexTopDownCharInventory& collector, int) {
    if (collector.grenadesCount >= collector.maxGrenades) {
        return false;
    }
    collector.LoadGrenades(quantity);
    return true;
}

void VexPickupHealth::describe(rf::TypeBuilder<VexPickupHealth>& t) {
    t.base<VexPickupObject>();
}

void VexPickupHealth::SetName() {
    itemName = "Health Pack";
}

bool VexPickupHealth::give(VexTopDownCharInventory& collector, int) {
    // A dead character is refused whatever its health value is.
    if (collector.isDead || collector.ActualHealth >= collector.Health) {
        return false;
    }
    collector.SetHealth(collector.Health);
    return true;
}

void VexPickupKey::describe(rf::TypeBuilder<VexPickupKey>& t) {
    t.base<VexPickupObject>();
    t.field("KeyType", &VexPickupKey::KeyType);
}

void VexPickupKey::SetName() {
    itemName = enumName(KeyType);
}

bool VexPickupKey::give(VexTopDownCharInventory& collector, int) {
    collector.PickupKey(static_cast<int>(KeyType));
    return true;
}

void VexPickupWeapon::describe(rf::TypeBuilder<VexPickupWeapon>& t) {
    t.base<VexPickupObject>();
    t.field("WeaponType", &VexPickupWeapon::WeaponType);
}

void VexPickupWeapon::SetName() {
    const auto index = static_cast<size_t>(WeaponType);
    // A type beyond the list leaves itemName as it was, "item" by default.
    if (index < weaponNames.size()) {
        itemName = weaponNames[index];
    }
}

bool VexPickupWeapon::give(VexTopDownCharInventory& collector, int) {
    collector.PickupWeapon(static_cast<int>(WeaponType));
    return true;
}

}  // namespace toolkit
