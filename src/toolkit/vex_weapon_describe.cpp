// The registered fields and by-name operations of VexWeapon.
#include "toolkit/vex_weapon.h"

namespace toolkit {

// Binds names to members so that they can be reached by string. The strings repeat the members'
// spelling, including ShootFXFLash and HUDquickRelaodMarker, so renaming one changes the name its
// users must give. playerCamera and the private state are not registered; initialize looks the
// camera up itself.
void VexWeapon::describe(rf::TypeBuilder<VexWeapon>& t) {
    using W = VexWeapon;
    t.field("WeaponName", &W::WeaponName).field("Type", &W::Type).field("useIK", &W::useIK);
    t.field("MeleeRadius", &W::MeleeRadius).field("meleeDamage", &W::meleeDamage);
    t.field("meleeFinalTarget", &W::meleeFinalTarget);
    t.field("BulletsPerShoot", &W::BulletsPerShoot).field("BulletDamage", &W::BulletDamage);
    t.field("tempModFactor", &W::tempModFactor).field("BulletSize", &W::BulletSize);
    t.field("BulletSpeed", &W::BulletSpeed).field("BulletAccel", &W::BulletAccel);
    // Bullets and BulletsPerShoot size the pool when initialize builds it, so they need their
    // values before onStart. onCreate resets ActualBullets and ActualClips from Bullets and Clips.
    t.field("Bullets", &W::Bullets).field("ActualBullets", &W::ActualBullets);
    t.field("Clips", &W::Clips).field("ActualClips", &W::ActualClips);
    t.field("ReloadTime", &W::ReloadTime).field("playReloadAnim", &W::playReloadAnim);
    t.field("ActualReloadTime", &W::ActualReloadTime);
    t.field("bulletTimeToLive", &W::bulletTimeToLive).field("Reloading", &W::Reloading);
    t.field("FireRate", &W::FireRate).field("AccDiv", &W::AccDiv);
    t.field("radialAngleDirection", &W::radialAngleDirection);
    t.field("shootingNoise", &W::shootingNoise).field("useQuickReload", &W::useQuickReload);
    // With useQuickReload set, initialize clamps this pair, so the value read back can differ from
    // the one given: an x of 1.2 becomes 0.98.
    t.field("HUDquickReloadTimes", &W::HUDquickReloadTimes);
    t.field("quickReloadActive", &W::quickReloadActive);
    t.field("shootShakeFactor", &W::shootShakeFactor).field("ShootFXPos", &W::ShootFXPos);
    t.field("BulletPrefab", &W::BulletPrefab).field("ShootFXFLash", &W::ShootFXFLash);
    t.field("ShootFXLight", &W::ShootFXLight).field("LaserSight", &W::LaserSight);
    t.field("laserBeamPrefab", &W::laserBeamPrefab).field("actualBeams", &W::actualBeams);
    t.field("laserWidthFactor", &W::laserWidthFactor).field("laserLiveTime", &W::laserLiveTime);
    t.field("warmingTime", &W::warmingTime);
    t.field("generatesBloodDamage", &W::generatesBloodDamage);
    t.field("warmingVFX", &W::warmingVFX).field("actualWarmingVFX", &W::actualWarmingVFX);
    // For a usable laser weapon, buildBeamPool clears and refills actualLaserHits and actualBeams,
    // so entries set beforehand are lost.
    t.field("laserHitVFX", &W::laserHitVFX).field("actualLaserHits", &W::actualLaserHits);
    t.field("ShootTarget", &W::ShootTarget).field("Player", &W::Player);
    t.field("ShootSFX", &W::ShootSFX).field("ReloadSFX", &W::ReloadSFX);
    t.field("ShootEmptySFX", &W::ShootEmptySFX).field("Audio", &W::Audio);
    t.field("AutoAimAngle", &W::AutoAimAngle).field("AutoAimDistance", &W::AutoAimDistance);
    t.field("EnemyTargetAuto", &W::EnemyTargetAuto).field("FinalTarget", &W::FinalTarget);
    t.field("updateHUD", &W::updateHUD).field("WeaponPicture", &W::WeaponPicture);
    t.field("HUDWeaponPicture", &W::HUDWeaponPicture);
    t.field("HUDWeaponBullets", &W::HUDWeaponBullets);
    t.field("HUDWeaponBulletsBar", &W::HUDWeaponBulletsBar);
    t.field("HUDWeaponClips", &W::HUDWeaponClips);
    t.field("HUDquickRelaodMarker", &W::HUDquickRelaodMarker);
    t.field("HUDquickRelaodZone", &W::HUDquickRelaodZone);
    t.field("usePooling", &W::usePooling).field("GameBullets", &W::GameBullets);
    t.field("BulletsParent", &W::BulletsParent).field("ActualGameBullet", &W::ActualGameBullet);
    t.field("Muzzle", &W::Muzzle).field("AIWeapon", &W::AIWeapon);
    t.field("AIEnemyTarget", &W::AIEnemyTarget).field("turretWeapon", &W::turretWeapon);
    // On a weapon without AIWeapon, initialize overwrites this with the team of the character
    // found through Player, if there is one.
    t.field("team", &W::team);

    t.op("Shoot", &W::Shoot).op("Reload", &W::Reload).op("AIReload", &W::AIReload);
    t.op("TryQuickReload", &W::TryQuickReload).op("PositiveReload", &W::PositiveReload);
    t.op("WeaponEndReload", &W::WeaponEndReload).op("CancelReload", &W::CancelReload);
    t.op("TurnOffLaser", &W::TurnOffLaser);
    // UpdateWeaponGUI has two overloads; the cast picks the one without arguments, as a bare
    // member pointer would be ambiguous.
    t.op("UpdateWeaponGUI", static_cast<void (W::*)()>(&W::UpdateWeaponGUI));
    t.op("SetupQuickReload", &W::SetupQuickReload).op("AttackMelee", &W::AttackMelee);
    // The int is a divisor; VexPickupAmmo passes 1, 2 or 4 in its direct call. AIAttackMelee,
    // which needs a position and a target, is not registered here.
    t.op("LoadAmmo", &W::LoadAmmo);
}

}  // namespace toolkit
