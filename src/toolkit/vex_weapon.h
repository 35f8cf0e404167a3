// VexWeapon: the gun, blade or beam emitter every toolkit fighter carries (enemies, turrets, the
// top-down character). It holds the tuning, the clip and reload state and the pools of bullets
// and beams; it never decides when to fire. Its owner calls Shoot (or a melee operation) when
// its own rate and target logic say so, and Reload.
//
// A Shoot aims (auto-aim at the nearest "Enemy" in a cone for players, the AI target raised by
// 1.5 for enemies and turrets), then releases `BulletsPerShoot` bullets or beams, each with its
// own spread (`AccDiv` percent of the distance) and its own place in a fan of
// `radialAngleDirection` degrees. Each one costs one round of the clip; the clip reaching
// exactly 0 starts a reload. Bullets are pooled (`BulletsPerShoot` x `Bullets` inactive children
// of a container made at the first frame) and reused in turn; beams hit at once by a ray and
// deliver the combat messages themselves, as melee hits do.
//
// Bad data is reported once, naming the object, and the weapon then does not fire (a Shoot only
// refreshes the display): a bullet weapon without `BulletPrefab`, a pool of 0 or fewer slots (or
// more than kMaxPoolSlots), or a `BulletSpeed` that is not a finite number.
//
// Messages sent: "EndReload", "StartReload", "QuickReloadActive" upwards; "MakeNoise" to
// `Player` (receiver required); "PlayerTeam", "BulletPos", "ApplyTempMod", "ApplyDamage" or
// "ApplyDamageNoVFX" to what beams and blades strike.
// By name: Shoot, Reload, AIReload, TryQuickReload, PositiveReload, WeaponEndReload,
// CancelReload, TurnOffLaser, UpdateWeaponGUI, SetupQuickReload, AttackMelee, LoadAmmo (int).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics.h"
#include "platform/render/light.h"
#include "platform/render/render_component.h"

namespace toolkit {

class VexShakeCamera;

class VexWeapon : public rf::Component {
  public:
    // Fire mode. Pistol, Rifle, Minigun and RocketLauncher behave alike here (bullet weapons);
    // they differ in the owner's animation layers and in their templates.
    enum class WT : int32_t { Pistol = 0, Rifle, Minigun, RocketLauncher, Melee, Laser };

    std::string WeaponName = "Rifle";  // display name; prefix of the pool objects' names
    WT Type = WT::Rifle;
    bool useIK = true;         // the owner switches its arm IK on for this weapon
    float MeleeRadius = 1.0f;  // metres, reach of a melee attack
    int meleeDamage = 1;       // per melee hit
    std::vector<rf::ObjectRef> meleeFinalTarget;  // struck by the latest AttackMelee
    int BulletsPerShoot = 1;                      // bullets or beams released per Shoot
    int BulletDamage = 20;                        // per bullet or beam
    float tempModFactor = 0;        // temperature change per hit (< 0 freezes, > 0 burns)
    float BulletSize = 1.0f;        // scale factor of pooled bullets
    float BulletSpeed = 1.0f;       // units per frame handed to each bullet
    float BulletAccel = 0;          // units per frame gained per second
    int Bullets = 10;               // clip capacity, in bullets
    int ActualBullets = 10;         // left in the clip
    int Clips = 3;                  // spare clips at creation; -1: unlimited
    int ActualClips = 3;            // spare clips left (goes below 0 when unlimited)
    float ReloadTime = 1.0f;        // seconds
    bool playReloadAnim = true;     // drive the owner's animator bool "Reloading"
    float ActualReloadTime = 0;     // seconds into the current reload
    float bulletTimeToLive = 3.0f;  // seconds, given to each launched bullet
    bool Reloading = false;
    float FireRate = 0.1f;           // seconds between shots; the owner enforces it
    float AccDiv = 0;                // spread, percent of the shooter-to-target distance
    float radialAngleDirection = 0;  // degrees of the fan of one Shoot
    float shootingNoise = 25;        // loudness of "MakeNoise"
    bool useQuickReload = true;
    rf::Vec2 HUDquickReloadTimes = {0.5f, 0.7f};  // quick-reload window, fractions of ReloadTime
    bool quickReloadActive = false;               // the reload is inside the window
    float shootShakeFactor = 2.0f;                // camera shake per shot (halved for AI)
    rf::ObjectRef ShootFXPos;                     // muzzle: origin and direction of every shot
    rf::ObjectRef BulletPrefab;                   // bullet template carrying VexBullet
    rf::ObjectRef ShootFXFLash;                   // muzzle-flash template (particles)
    rf::Ref<rf::Light> ShootFXLight;              // muzzle light with a VexLightAnimator
    rf::Ref<rf::RenderComponent> LaserSight;      // aiming line kept at the muzzle
    rf::Ref<VexShakeCamera> playerCamera;         // found at the first frame
    rf::ObjectRef laserBeamPrefab;                // beam template carrying VexWeaponLaserBeam
    std::vector<rf::ObjectRef> actualBeams;       // beam pool
    float laserWidthFactor = 1.0f;
    float laserLiveTime = 1.0f;                  // seconds a beam shows
    float warmingTime = 0.2f;                    // tuning data only
    bool generatesBloodDamage = true;            // beam hits on fighters: "ApplyDamage", not NoVFX
    rf::ObjectRef warmingVFX;                    // tuning data only
    rf::ObjectRef actualWarmingVFX;              // tuning data only
    rf::ObjectRef laserHitVFX;                   // beam impact template (particles)
    std::vector<rf::ObjectRef> actualLaserHits;  // impact pool, parallel to actualBeams
    rf::ObjectRef ShootTarget;               // player aim point; end of a beam that hits nothing
    rf::ObjectRef Player;                    // the owner: character, enemy or turret
    std::vector<rf::AudioClipRef> ShootSFX;  // one picked per shot
    rf::AudioClipRef ReloadSFX;
    rf::AudioClipRef ShootEmptySFX;  // tuning data only
    rf::Ref<rf::AudioSource> Audio;  // found at the first frame on the parent
    float AutoAimAngle = 7.5f;       // degrees
    float AutoAimDistance = 10;      // metres
    rf::Vec3 EnemyTargetAuto;        // auto-aim point of the current Shoot; zero: none
    rf::Vec3 FinalTarget;            // point aimed at by the current Shoot
    bool updateHUD = true;
    std::string WeaponPicture;           // sprite shown by the owner's display
    rf::ObjectRef HUDWeaponPicture;      // picture panel; its first text child shows the name
    rf::ObjectRef HUDWeaponBullets;      // text: shots left in the clip
    rf::ObjectRef HUDWeaponBulletsBar;   // filled image: clip level
    rf::ObjectRef HUDWeaponClips;        // text: spare clips
    rf::ObjectRef HUDquickRelaodMarker;  // moving marker of the quick-reload bar
    rf::ObjectRef HUDquickRelaodZone;    // window drawn on the quick-reload bar
    bool usePooling = true;
    std::vector<rf::ObjectRef> GameBullets;  // bullet pool
    rf::ObjectRef BulletsParent;             // container of the bullet pool
    int ActualGameBullet = 0;                // next pool slot (bullets or beams)
    rf::ObjectRef Muzzle;                    // the weapon's own clone of ShootFXFLash
    bool AIWeapon = false;                   // carried by an enemy or a turret
    rf::ObjectRef AIEnemyTarget;             // target of AI and turret weapons
    bool turretWeapon = false;
    int team = 0;  // the owner's team; pooled bullets take it

    // Most pool slots (bullets or beams) a weapon makes; more is bad data.
    static constexpr int kMaxPoolSlots = 65536;
    // Length of the quick-reload bar, in the marker's local units.
    static constexpr float kQuickReloadBarLength = 46;

    void Shoot();
    void Reload();
    void AIReload();
    void AIAttackMelee(rf::Vec3 playerPos, rf::ObjectRef targetGO);
    void AttackMelee();
    void LoadAmmo(int LoadType);
    void CancelReload();
    void TurnOffLaser();
    void UpdateWeaponGUI();
    void UpdateWeaponGUI(rf::ObjectRef weapPic);
    void SetupQuickReload();
    void TryQuickReload();
    void PositiveReload();
    void WeaponEndReload();

    // True once the first frame has built the pools (or found the data unusable).
    bool initialized() const { return initialized_; }
    // False after bad data was reported: the weapon then fires nothing.
    bool usable() const { return usable_; }
    // The beams' container (laser weapons), made at the first frame.
    rf::ObjectRef beamsParent() const { return beamsParent_; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;
    void onDestroy() override;

    static void describe(rf::TypeBuilder<VexWeapon>& t);

  private:
    void initialize();
    bool validate();
    // False (after one warning, and the weapon stops firing) when the speed is not finite.
    bool checkSpeed();
    void buildBulletPool();
    void buildBeamPool();
    void muzzlePlacement(rf::Vec3& position, rf::Quat& rotation) const;
    void AutoAim();
    void AIAutoAim();
    void PlayShootAudio();
    void aimProjectile(float step, float& fan);
    void fireBeam();
    void strikeWithBeam(const rf::RaycastHit& hit);
    void fireBullet();
    void emitMuzzle();
    void afterShot();
    void shakeCamera();
    void animateLight();
    void writeHud(bool picture, rf::ObjectRef weapPic);
    void setOwnerReloading(bool reloading);

    std::vector<rf::SceneObject*> candidates_;  // reused by auto-aim and melee scans
    bool initialized_ = false;
    bool usable_ = true;
    rf::ObjectRef beamsParent_;
};

}  // namespace toolkit

namespace rf {
template <>
struct EnumNames<toolkit::VexWeapon::WT> {
    static constexpr const char* names[] = {"Pistol",         "Rifle", "Minigun",
                                            "RocketLauncher", "Melee", "Laser"};
};
}  // namespace rf
