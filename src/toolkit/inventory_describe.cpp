// The registered fields and by-name operations of VexTopDownCharInventory.
#include "enemies/vex_blood_splatter.h"
#include "enemies/vex_character_ik.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

// Each entry ties a string to a member of the inventory. The strings are the registered names and
// are not checked against the members, so a misspelt one still compiles. Fields come first, then
// the operations.
void VexTopDownCharInventory::describe(rf::TypeBuilder<VexTopDownCharInventory>& t) {
    using I = VexTopDownCharInventory;
    t.field("characterName", &I::characterName);
    t.field("changeColorsInMultiplayer", &I::changeColorsInMultiplayer);
    // Both health values go into the player record through fillPlayerInfo and are assigned back
    // directly by LoadPlayerInfo.
    t.field("Health", &I::Health).field("ActualHealth", &I::ActualHealth);
    t.field("oneShotHealth", &I::oneShotHealth).field("Stamina", &I::Stamina);
    t.field("StaminaRecoverSpeed", &I::StaminaRecoverSpeed);
    t.field("ActualStamina", &I::ActualStamina);
    t.field("StaminaRecoverLimit", &I::StaminaRecoverLimit);
    t.field("ActualStaminaRecover", &I::ActualStaminaRecover);
    // isDead makes CharacterInputs ignore every button; the controller's m_isDead is a separate
    // flag with the same effect there.
    t.field("UsingStamina", &I::UsingStamina).field("isDead", &I::isDead);
    // Damaged switches the hit flash on and DamagedTimer is its strength. updateDamageFlash fades
    // the timer and clears Damaged once it is close to zero.
    t.field("DestroyOnDead", &I::DestroyOnDead).field("Damaged", &I::Damaged);
    t.field("DamagedTimer", &I::DamagedTimer).field("NoiseTrigger", &I::NoiseTrigger);
    t.field("actualNoise", &I::actualNoise).field("noiseDecaySpeed", &I::noiseDecaySpeed);
    t.field("enemyTeam", &I::enemyTeam).field("useTemperature", &I::useTemperature);
    t.field("temperature", &I::temperature);
    t.field("temperatureThreshold", &I::temperatureThreshold);
    t.field("temperatureDamage", &I::temperatureDamage);
    t.field("onFireSpeedFactor", &I::onFireSpeedFactor).field("tempTimer", &I::tempTimer);
    t.field("team", &I::team).field("LastHitPos", &I::LastHitPos);
    // These renderers receive the flash through their "_DamageFX" property. With an empty list
    // updateDamageFlash returns early, so the full-screen overlay is not faded either.
    t.field("MeshRenderers", &I::MeshRenderers);
    t.field("BurnAndFrozenVFXParent", &I::BurnAndFrozenVFXParent);
    t.field("frozenVFX", &I::frozenVFX).field("burningVFX", &I::burningVFX);
    t.field("actualFrozenVFX", &I::actualFrozenVFX);
    t.field("actualBurningVFX", &I::actualBurningVFX);
    t.field("damageSplatVFX", &I::damageSplatVFX).field("actualSplatVFX", &I::actualSplatVFX);
    t.field("deathVFX", &I::deathVFX).field("actualDeathVFX", &I::actualDeathVFX);
    t.field("useExplosiveDeath", &I::useExplosiveDeath);
    t.field("explosiveDeath", &I::explosiveDeath).field("damageThreshold", &I::damageThreshold);
    t.field("explosiveDeathVFX", &I::explosiveDeathVFX);
    t.field("actualExplosiveDeathVFX", &I::actualExplosiveDeathVFX);
    t.field("useRagdollDeath", &I::useRagdollDeath);
    t.field("ragdollForceFactor", &I::ragdollForceFactor);
    t.field("HUDHealthBar", &I::HUDHealthBar).field("HUDStaminaBar", &I::HUDStaminaBar);
    // HUDDamageFullScreen needs a UiImage for its alpha to change. DestroyHUD removes its parent,
    // not just the image, so anything else under that parent goes too.
    t.field("HUDDamageFullScreen", &I::HUDDamageFullScreen).field("HUDDamage", &I::HUDDamage);
    // The bar takes the player's colour in InitializeHUD, provided it has a UiImage and the
    // controller has playerSettings.
    t.field("HUDColorBar", &I::HUDColorBar);
    // The sideways shift of the weapon panel per player number when the screen is not split.
    t.field("multiplayerHUDOffset", &I::multiplayerHUDOffset);
    // SetSplitScreen writes these two. InitializeHUD reads splitScreen to choose its layout, so
    // the value must be in place before it runs.
    t.field("splitScreen", &I::splitScreen).field("totalPlayers", &I::totalPlayers);
    t.field("splitOff", &I::splitOff).field("splitMargins", &I::splitMargins);
    t.field("splitScaleFactor", &I::splitScaleFactor);
    // Without charController the player number counts as 0, and InitializeHUD stops after clearing
    // the damage overlay.
    t.field("charController", &I::charController).field("charAnimator", &I::charAnimator);
    t.field("Canvases", &I::Canvases);

    // playerWeaponLimit also sets the length of the weapon and ammunition lists in the player
    // record.
    t.field("alwaysAim", &I::alwaysAim).field("playerWeaponLimit", &I::playerWeaponLimit);
    t.field("InitialWeapons", &I::InitialWeapons);
    t.field("lastWeaponChange", &I::lastWeaponChange).field("Armed", &I::Armed);
    // actualWeaponTypes is indexed by slot and may be shorter than the limit; fillPlayerInfo
    // records 0 for the slots it lacks.
    t.field("Weapon", &I::Weapon).field("actualWeaponTypes", &I::actualWeaponTypes);
    // While CanShoot is false, CharacterInputs::fire refuses the shot and leaves its time of the
    // last shot unchanged.
    t.field("ActiveWeapon", &I::ActiveWeapon).field("CanShoot", &I::CanShoot);
    t.field("WeaponListObject", &I::WeaponListObject).field("WeaponList", &I::WeaponList);
    t.field("WeaponR", &I::WeaponR).field("WeaponL", &I::WeaponL);
    t.field("aimingIK", &I::aimingIK).field("useArmIK", &I::useArmIK);
    t.field("ThrowGrenadeMaxForce", &I::ThrowGrenadeMaxForce);
    t.field("grenadesPrefab", &I::grenadesPrefab).field("maxGrenades", &I::maxGrenades);
    // CharacterInputs calls ThrowG only while grenadesCount is above zero. The count is also saved
    // and loaded with the player record.
    t.field("grenadesCount", &I::grenadesCount).field("isThrowing", &I::isThrowing);
    // FireRateTimer is compared with the time since the lastShot kept by CharacterInputs, not with
    // the LastFireTimer registered next.
    t.field("Aiming", &I::Aiming).field("FireRateTimer", &I::FireRateTimer);
    t.field("LastFireTimer", &I::LastFireTimer).field("AimTarget", &I::AimTarget);
    t.field("DamageFX", &I::DamageFX).field("FootStepsRate", &I::FootStepsRate);
    t.field("GeneralFootStepsVolume", &I::GeneralFootStepsVolume);
    t.field("Footsteps", &I::Footsteps).field("LastFootStepTime", &I::LastFootStepTime);
    t.field("Audio", &I::Audio).field("UseAngle", &I::UseAngle);
    // While UsingObject is set, the controller's Move returns at once and CharacterInputs ignores
    // the buttons.
    t.field("UsableObject", &I::UsableObject).field("UsingObject", &I::UsingObject);
    // A set PickupObj takes precedence over UsableObject when the use button is pressed.
    t.field("PickupObj", &I::PickupObj);
    t.field("BlueKeys", &I::BlueKeys).field("RedKeys", &I::RedKeys);
    t.field("YellowKeys", &I::YellowKeys).field("FullKeys", &I::FullKeys);
    t.field("Compass", &I::Compass).field("CompassDistance", &I::CompassDistance);
    t.field("CompassActive", &I::CompassActive).field("CompassTarget", &I::CompassTarget);
    // DestroyHUD removes the grandparent of this picture, so its place two levels below the weapon
    // panel's root matters.
    t.field("HUDWeaponPicture", &I::HUDWeaponPicture);
    t.field("HUDWeaponBullets", &I::HUDWeaponBullets);
    // The parent of this bar is the panel that InitializeHUD moves or scales; without the bar that
    // step is skipped.
    t.field("HUDWeaponBulletsBar", &I::HUDWeaponBulletsBar);
    t.field("HUDWeaponClips", &I::HUDWeaponClips).field("HUDUseHelper", &I::HUDUseHelper);
    t.field("HUDGrenadesIcon", &I::HUDGrenadesIcon);
    t.field("HUDGrenadesCount", &I::HUDGrenadesCount);
    t.field("quickReloadPanel", &I::quickReloadPanel);
    t.field("quickReloadMarker", &I::quickReloadMarker);
    t.field("quickReloadZone", &I::quickReloadZone).field("useQuickReload", &I::useQuickReload);
    t.field("ArmIKTarget", &I::ArmIKTarget);
    t.field("CharacterIKController", &I::CharacterIKController);

    t.op("ApplyDamage", &I::ApplyDamage).op("ApplyDamageNoVFX", &I::ApplyDamageNoVFX);
    t.op("ApplyTempMod", &I::ApplyTempMod).op("BulletPos", &I::BulletPos);
    t.op("PlayerTeam", &I::PlayerTeam).op("MakeNoise", &I::MakeNoise);
    t.op("SetNewSpeed", &I::SetNewSpeed).op("SetHealth", &I::SetHealth);
    t.op("DestroyHUD", &I::DestroyHUD);
    t.op("ApplyTemperature", &I::ApplyTemperature);
    t.op("applyTemperatureDamage", &I::applyTemperatureDamage);
    t.op("ApplyDamagePassive", &I::ApplyDamagePassive).op("Die", &I::Die);
    t.op("AIUpdatePlayerCount", &I::AIUpdatePlayerCount);
    // InitializeHUD changes the layout relative to its current state, so calling it by name a
    // second time moves or scales the HUD again.
    t.op("ApplyOneShotHealth", &I::ApplyOneShotHealth).op("InitializeHUD", &I::InitializeHUD);

    t.op("LoadGrenades", &I::LoadGrenades).op("PickupKey", &I::PickupKey);
    t.op("ActivateCompass", &I::ActivateCompass).op("DeactivateCompass", &I::DeactivateCompass);
    t.op("TestAssignTarget", &I::TestAssignTarget).op("PickupItem", &I::PickupItem);
    // StartUsingGeneric takes a text argument, which CharacterInputs gives as "Use".
    t.op("StartUsingGeneric", &I::StartUsingGeneric).op("StopUse", &I::StopUse);
    t.op("EndPickup", &I::EndPickup).op("FootStep", &I::FootStep);
    t.op("RollSound", &I::RollSound).op("SpawnTeleportFX", &I::SpawnTeleportFX);
    t.op("UnparentTransforms", &I::UnparentTransforms);
    // EquipWeapon takes the wanted state, and CharacterInputs flips Armed before passing it on.
    t.op("PickupWeapon", &I::PickupWeapon).op("EquipWeapon", &I::EquipWeapon);
    t.op("ChangeWeapon", &I::ChangeWeapon).op("ChangeToWeapon", &I::ChangeToWeapon);
    t.op("WeaponReload", &I::WeaponReload).op("MeleeEvent", &I::MeleeEvent);
    t.op("EndMelee", &I::EndMelee).op("ThrowG", &I::ThrowG).op("EndThrow", &I::EndThrow);
    t.op("EndReload", &I::EndReload).op("QuickReloadActive", &I::QuickReloadActive);
    t.op("InitializeWeapons", &I::InitializeWeapons);
    t.op("InstantiateWeapons", &I::InstantiateWeapons);
    t.op("LoadBulletsAndClipsState", &I::LoadBulletsAndClipsState);
    t.op("EnableArmIK", &I::EnableArmIK);
}

}  // namespace toolkit
