/*
 * Looks up weapon templates by number and fetches the weapon or list component they carry, giving
 * nullptr when a step finds nothing.
 */
#include "toolkit/vex_weapon_list.h"

#include "platform/core/scene_object.h"
#include "toolkit/vex_weapon.h"

namespace toolkit {

rf::SceneObject* VexWeaponList::weaponTemplate(int number) const {
    // Negative numbers are refused before the cast to size_t, which would turn them into huge
    // indices.
    if (number < 0 || number >= size()) {
        return nullptr;
    }
    return weapons[size_t(number)].get();
}

VexWeapon* VexWeaponList::weapon(int number) const {
    rf::SceneObject* weaponObject = weaponTemplate(number);
    return weaponObject ? weaponObject->getComponent<VexWeapon>() : nullptr;
}

VexWeaponList* VexWeaponList::of(const rf::ObjectRef& asset) {
    rf::SceneObject* object = asset.get();
    return object ? object->getComponent<VexWeaponList>() : nullptr;
}

}  // namespace toolkit
