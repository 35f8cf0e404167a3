#include "toolkit/toolkit_types.h"

#include "enemies/enemies_types.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_registration.h"
#include "platform/render/render_registration.h"
#include "toolkit/character_types.h"
#include "toolkit/vex_bullet.h"
#include "toolkit/vex_weapon.h"
#include "toolkit/vex_weapon_laser_beam.h"
#include "toolkit/vex_weapon_list.h"
#include "toolkit/vex_weapon_node_helper.h"
#include "toolkit/weapon_range.h"

void registerToolkitTypes() {
    // Weapons and bullets refer to bodies, colliders, lights and lines; registering twice is
    // harmless.
    rf::registerPhysicsTypes();
    rf::registerRenderTypes();
    // Bullets give the parts they leave behind the enemies' destroy timer.
    registerEnemyTypes();
    rf::TypeRegistry& r = rf::TypeRegistry::global();
    r.add<toolkit::VexWeapon>("VexWeapon");
    r.add<toolkit::VexBullet>("VexBullet");
    r.add<toolkit::VexWeaponLaserBeam>("VexWeaponLaserBeam");
    r.add<toolkit::VexWeaponList>("VexWeaponList");
    r.add<toolkit::VexWeaponNodeHelper>("VexWeaponNodeHelper");
    r.add<toolkit::RangeDummy>("RangeDummy");
    r.add<toolkit::WeaponRangeStand>("WeaponRangeStand");
    r.add<toolkit::WeaponRange>("WeaponRange");
    toolkit::registerCharacterTypes();
}
