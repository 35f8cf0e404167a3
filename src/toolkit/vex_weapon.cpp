#include "toolkit/vex_weapon.h"

namespace toolkit {

void VexWeapon::onCreate() {
    ActualBullets = Bullets;
    ActualClips = Clips;
}
void VexWeapon::onStart() {}
void VexWeapon::onFrame() {}
void VexWeapon::onLateFrame() {}
void VexWeapon::onDestroy() {}
void VexWeapon::Shoot() {}
void VexWeapon::Reload() {}
void VexWeapon::AIReload() {}
void VexWeapon::AIAttackMelee(rf::Vec3, rf::ObjectRef) {}
void VexWeapon::AttackMelee() {}
void VexWeapon::LoadAmmo(int) {}
void VexWeapon::CancelReload() {}
void VexWeapon::TurnOffLaser() {}
void VexWeapon::UpdateWeaponGUI() {}
void VexWeapon::UpdateWeaponGUI(rf::ObjectRef) {}
void VexWeapon::SetupQuickReload() {}
void VexWeapon::TryQuickReload() {}
void VexWeapon::PositiveReload() {}
void VexWeapon::WeaponEndReload() {}

}  // namespace toolkit
