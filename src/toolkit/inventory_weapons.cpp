// VexTopDownCharInventory: weapon slots, change and cycle, reload, melee, grenades and the arm.
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

void VexTopDownCharInventory::takeWeaponList() {}

void VexTopDownCharInventory::InstantiateWeapons() {}

rf::SceneObject* VexTopDownCharInventory::currentWeapon() const {
    if (ActiveWeapon < 0 || ActiveWeapon >= static_cast<int>(Weapon.size())) {
        return nullptr;
    }
    return Weapon[static_cast<size_t>(ActiveWeapon)].get();
}

void VexTopDownCharInventory::stopWeaponHud() {}

void VexTopDownCharInventory::hideLaserSight() {}

void VexTopDownCharInventory::EnableArmIK(bool) {}

void VexTopDownCharInventory::pushRagdoll() {}

void VexTopDownCharInventory::cancelReload() {}

void VexTopDownCharInventory::ammunitionOf(int, int& bullets, int& clips) const {
    bullets = 0;
    clips = 0;
}

void VexTopDownCharInventory::restoreWeapons(const std::vector<int>&) {}

void VexTopDownCharInventory::aimWeaponArm() {}

}  // namespace toolkit
