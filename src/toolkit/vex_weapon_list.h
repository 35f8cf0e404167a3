// VexWeaponList: the shared, ordered list of weapon templates. The index of a template in
// `weapons` is the weapon type number used by character slots, weapon pickups, the player record
// and the game setup (not the fire mode). It is a data asset: the component lives on the template
// "toolkit/WeaponList" of the template library, one instance for the application run, referenced
// from scene data as { "template": "toolkit/WeaponList" }.
//
// The shipped list, numbered: 0 Pistol, 1 Rifle, 2 Shotgun, 3 RocketLauncher, 4 Melee, 5 Laser,
// 6 FireThrower, 7 IceThrower.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace toolkit {

class VexWeapon;

class VexWeaponList : public rf::Component {
  public:
    std::string objectName = "Weapon List";
    std::vector<rf::ObjectRef> weapons;  // weapon templates, each carrying a VexWeapon

    // Weapon type numbers of the shipped list.
    enum Number : int {
        Pistol,
        Rifle,
        Shotgun,
        RocketLauncher,
        Melee,
        Laser,
        FireThrower,
        IceThrower,
        kShippedCount
    };

    // The template for a type number; nullptr outside 0..size-1 or for an empty entry.
    rf::SceneObject* weaponTemplate(int number) const;
    // Its VexWeapon, or nullptr.
    VexWeapon* weapon(int number) const;
    int size() const { return int(weapons.size()); }

    // The list on an object (a reference from scene data), or nullptr.
    static VexWeaponList* of(const rf::ObjectRef& asset);

    static void describe(rf::TypeBuilder<VexWeaponList>& t) {
        t.field("objectName", &VexWeaponList::objectName).field("weapons", &VexWeaponList::weapons);
    }
};

}  // namespace toolkit
