// VexTopDownCharInventory: the second component of a top-down character, beside its controller.
//
// Vitals: health, stamina and noise values, temperature, the damage handlers of the combat
// messages ("PlayerTeam", "BulletPos", "ApplyTempMod", "ApplyDamage", "ApplyDamageNoVFX",
// "MakeNoise", "SetNewSpeed"), the damage flash, team colours, and death with its ragdoll push or
// explosive body, its reports upwards ("PlayerDied", then "NewFrag") and the mission's GameOver.
//
// Weapons: slots filled from 0 upwards with clones of weapon-list templates, change and cycle,
// reload with the quick-reload bar, melee, the grenade throw, keys, the compass, pickups and
// usable devices in reach, footsteps. These operations are driven from outside: pickups, devices,
// the weapon's messages, animation events, and in the toolkit's scenes a VexCharacterInputs
// component that binds the player's buttons to them.
//
// The heads-up display (health bar, damage overlay, colour bar, weapon panel, grenade count, use
// helper, compass) is made of scene objects named by the fields below; every one may be missing.
//
// On the mission's first-person rig the component serves only as the enemies' target: its
// controller there is disabled with playerNmb 0, so the HUD layout stops after the overlay and
// no stored state is read or written.
#pragma once

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider_kinds.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "toolkit/fighter.h"

namespace modes {
class VexPlayerSettings;
}
namespace enemies {
class VexBloodSplatter;
class VexCharacterIK;
}  // namespace enemies

namespace toolkit {

class VexTopDownCharController;
class VexWeapon;

class VexTopDownCharInventory : public VexFighter {
  public:
    // ---- vitals ----
    std::string characterName = "Soldier";
    bool changeColorsInMultiplayer = true;
    int Health = 100;        // maximum health
    int ActualHealth = 100;  // current health, set to Health at start
    bool oneShotHealth = false;
    float Stamina = 1.0f;
    float StaminaRecoverSpeed = 0.5f;  // kept as data; nothing recovers stamina
    float ActualStamina = 1.0f;
    float StaminaRecoverLimit = 0.5f;
    float ActualStaminaRecover = 0.5f;
    bool UsingStamina = false;  // the controller mirrors its sprint here
    bool isDead = false;
    bool DestroyOnDead = false;
    bool Damaged = false;                      // the damage flash runs
    float DamagedTimer = 0;                    // flash strength, 1 at a hit, decaying to 0
    rf::Ref<rf::SphereCollider> NoiseTrigger;  // created at start
    float actualNoise = 0;                     // last noise loudness
    float noiseDecaySpeed = 10;
    int enemyTeam = 1;  // team credited with this character's death
    bool useTemperature = true;
    float temperature = 1.0f;  // 1 normal, below frozen, above burning
    float temperatureThreshold = 2.0f;
    int temperatureDamage = 5;
    float onFireSpeedFactor = 0.5f;
    float tempTimer = 0;
    int team = 0;
    rf::Vec3 LastHitPos;  // where the last hit came from, height 0
    std::vector<rf::Ref<rf::MeshRenderer>> MeshRenderers;
    rf::ObjectRef BurnAndFrozenVFXParent;
    rf::ObjectRef frozenVFX, burningVFX;
    rf::ObjectRef actualFrozenVFX, actualBurningVFX;
    rf::ObjectRef damageSplatVFX;
    rf::Ref<enemies::VexBloodSplatter> actualSplatVFX;  // on the clone of damageSplatVFX
    rf::ObjectRef deathVFX;
    rf::ObjectRef actualDeathVFX;
    bool useExplosiveDeath = true;
    bool explosiveDeath = false;
    int damageThreshold = 50;  // a killing hit of at least this makes the death explosive
    rf::ObjectRef explosiveDeathVFX;
    rf::ObjectRef actualExplosiveDeathVFX;
    bool useRagdollDeath = false;
    float ragdollForceFactor = 1.0f;
    rf::ObjectRef HUDHealthBar;
    rf::ObjectRef HUDStaminaBar;
    rf::ObjectRef HUDDamageFullScreen;
    float HUDDamage = 0;
    rf::ObjectRef HUDColorBar;
    float multiplayerHUDOffset = 0;
    bool splitScreen = false;
    int totalPlayers = 1;
    // Kept as data: in split screen the HUD is laid out inside the player's camera viewport.
    rf::Vec2 splitOff{200, 112};
    rf::Vec2 splitMargins{10, 0};
    float splitScaleFactor = 0.9f;
    rf::Ref<VexTopDownCharController> charController;
    rf::Ref<rf::Animator> charAnimator;
    std::vector<rf::ObjectRef> Canvases;

    // ---- weapons, grenades, use ----
    bool alwaysAim = false;
    int playerWeaponLimit = 2;
    std::vector<rf::ObjectRef> InitialWeapons;  // weapon templates given at start
    float lastWeaponChange = 0;
    bool Armed = true;
    std::vector<rf::ObjectRef> Weapon;  // the weapon clones in the slots
    std::vector<int> actualWeaponTypes;
    int ActiveWeapon = 0;
    bool CanShoot = true;
    rf::ObjectRef WeaponListObject;  // the weapon list asset ({"template": "toolkit/WeaponList"})
    std::vector<rf::ObjectRef> WeaponList;  // the weapon list's templates, taken at start
    rf::ObjectRef WeaponR;  // right-hand mount; its audio source is the weapons' audio
    rf::ObjectRef WeaponL;  // left-hand mount; grenades start here
    bool aimingIK = false;
    bool useArmIK = true;
    float ThrowGrenadeMaxForce = 100;
    rf::ObjectRef grenadesPrefab;
    int maxGrenades = 10;
    int grenadesCount = 5;
    bool isThrowing = false;
    bool Aiming = false;
    float FireRateTimer = 0;
    float LastFireTimer = 0;
    rf::ObjectRef AimTarget;
    rf::ObjectRef DamageFX;
    float FootStepsRate = 0.4f;
    float GeneralFootStepsVolume = 1.0f;
    std::vector<rf::AudioClipRef> Footsteps;
    float LastFootStepTime = 0;
    rf::Ref<rf::AudioSource> Audio;
    float UseAngle = 75;
    rf::ObjectRef UsableObject;
    bool UsingObject = false;
    rf::ObjectRef PickupObj;
    int BlueKeys = 0, RedKeys = 0, YellowKeys = 0, FullKeys = 0;
    rf::ObjectRef Compass;
    rf::Ref<rf::TextMesh> CompassDistance;
    bool CompassActive = false;
    rf::ObjectRef CompassTarget;
    rf::ObjectRef HUDWeaponPicture;
    rf::ObjectRef HUDWeaponBullets, HUDWeaponBulletsBar, HUDWeaponClips;
    rf::ObjectRef HUDUseHelper;
    rf::ObjectRef HUDGrenadesIcon;
    rf::ObjectRef HUDGrenadesCount;
    rf::ObjectRef quickReloadPanel, quickReloadMarker, quickReloadZone;
    bool useQuickReload = true;
    rf::ObjectRef ArmIKTarget;                               // the current weapon's child "ArmIK"
    rf::Ref<enemies::VexCharacterIK> CharacterIKController;  // the left arm's IK

    // ---- weapon, grenade and use operations ----
    void PickupWeapon(int WeaponType);
    void LoadGrenades(int quantity);
    void PickupKey(int KeyType);
    void ActivateCompass(rf::ObjectRef Target);
    void DeactivateCompass() {}
    void TestAssignTarget();
    void EquipWeapon(bool bArmed);
    void ChangeWeapon();
    void ChangeToWeapon(int weaponInt);
    void WeaponReload();
    void PickupItem();
    void StartUsingGeneric(std::string_view Type);
    void MeleeEvent();
    void EndMelee();
    void ThrowG();
    void EndThrow();
    void EndPickup();
    void FootStep();
    void RollSound(std::string_view SFX);
    void SpawnTeleportFX();
    void EndReload();
    void QuickReloadActive(bool state);
    void StopUse();
    void InitializeWeapons();
    void InstantiateWeapons();
    void LoadBulletsAndClipsState(int weapon);
    void EnableArmIK(bool active);
    void UnparentTransforms(rf::ObjectRef Target);

    // Hides the current weapon's laser sight / stops its reload (rolls and jumps call these).
    void hideLaserSight();
    void cancelReload();

    // Bullets in the clip and spare clips of slot `slot` (0 and 0 for an empty slot).
    void ammunitionOf(int slot, int& bullets, int& clips) const;
    // Sets the initial weapons to the weapon-list templates of the stored type numbers.
    void restoreWeapons(const std::vector<int>& weaponTypes);

    // The weapon object in the active slot, or null; its VexWeapon, or null.
    rf::SceneObject* currentWeapon() const;
    VexWeapon* currentVexWeapon() const;

    // The force of a grenade throw: (forward x speed x 25 + 2000 up) x (aim distance / 20),
    // each component within +-maxForce x 17.
    static rf::Vec3 grenadeThrowForce(rf::Vec3 forward, float grenadeSpeed, float aimDistance,
                                      float maxForce);

    // ---- by-name handlers ----
    void ApplyDamage(int Damage);
    void ApplyDamageNoVFX(int Damage);
    void ApplyTempMod(float temperatureMod);
    void BulletPos(rf::Vec3 BulletPosition);
    void PlayerTeam(int enTeam);
    void MakeNoise(float volume) { actualNoise = volume; }
    void SetNewSpeed(float speedFactor);

    // ---- vitals operations ----
    void SetHealth(int HealthInt);
    void SetPlayerColors(int mode, int colorTeam, const modes::VexPlayerSettings& settings);
    void SetSplitScreen(bool active, int tPlayers);
    void DestroyHUD();
    void ApplyTemperature();
    void applyTemperatureDamage();
    void ApplyDamagePassive(int damage);
    void Die(bool temperatureDeath);
    void AIUpdatePlayerCount();
    void ApplyOneShotHealth();
    void InitializeHUD();

    // The width the health bar shows for `health` of `maxHealth`: 0 below 2 points, else the
    // share clamped to 0.1..1.
    static float healthBarWidth(int health, int maxHealth);

    // What weapons and bullets read of a character.
    Kind fighterKind() const override { return Kind::Character; }
    int32_t fighterTeam() const override { return team; }
    bool fighterDead() const override { return isDead; }
    rf::ObjectRef fighterDamageEffect() const override { return DamageFX; }

    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;
    void onTriggerStay(rf::Collider& other) override;
    void onTriggerExit(rf::Collider& other) override;

    static void describe(rf::TypeBuilder<VexTopDownCharInventory>& t);

  private:
    void takeWeaponList();
    void setLayer(std::string_view layer, float weight);
    void setArmed(bool armed);
    void prepareLayersFor(int type);
    void stopWeaponHud();
    void hideQuickReloadPanel();
    void showGrenadeCount();
    void pushRagdoll();
    void updateCompass();
    void aimWeaponArm();
    void damage(int amount, bool withSplat);
    void CreateNoiseTrigger();
    void createDeathEffects();
    void updateDamageFlash();
    void showExplosiveDeath();
    void showDeathEffect();
    void setImageAlpha(const rf::ObjectRef& image, float alpha);
    bool singlePlayerSettings() const;
    std::string playerInfoName() const;
};

}  // namespace toolkit
