// PlayerGun: what the guns of the first-person rig share. Every gun (AutomaticGunScriptTarn and
// its variants) is a component of its own built on this pattern, on the arms of the rig:
//
//   each frame, in this order: aim (field-of-view blend, aim bools, aim sound once per aim,
//   reticles), the random muzzle-flash draw, the time-scale keys 1..5, the ammunition text, the
//   reloading and inspecting states read back from the animator, knife keys Q and F and grenade
//   key G, the magazine check, the shot, inspect key T, holster key E, reload key R, and the walk
//   and run bools (keys W, A, S, D and left Shift); after all frame updates the sway.
//
// The gun fires only through its trigger (see TriggerKind), counts `currentAmmo` down, shows it
// on the heads-up texts and reloads; it never touches lives or enemies: what a bullet does is the
// bullet's own business. Each variant fills in the steps that differ; the fields below are the
// superset, and each variant registers the ones it has, under the names scene data uses.
//
// References a gun needs (`gunCamera`, the audio sources, the texts, the particle systems, the
// light, the templates and spawn points, `shootbtn` for the button guns) are scene data: using
// a missing one is a scene-data fault that ends that frame's step. The attachment renderers and
// `bulletInMagRenderer` are optional.
#pragma once

#include <span>
#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_text.h"
#include "player/gun_parts.h"
#include "player/shoot_button.h"

namespace player {

// What makes a gun fire.
enum class TriggerKind {
    ButtonHeld,      // the ShootButton held: automatic fire at the gun's rate
    ButtonTapped,    // each tap (click) of the ShootButton: one shot
    PrimaryHeld,     // the primary pointer held (mouse button 0, or the first finger down)
    PrimaryPressed,  // the primary pointer went down this frame: one shot per press
};

class PlayerGun : public rf::Component {
  public:
    // -- Settings --------------------------------------------------------------------------
    rf::Ref<rf::Animator> anim;     // the arms' animator, taken from this object at creation
    rf::Ref<rf::Camera> gunCamera;  // the camera whose field of view zooms
    float fovSpeed = 15;            // rate of the field-of-view blend, per second
    float defaultFov = 40;          // field of view when not aiming, degrees
    std::string weaponName;         // shown on the heads-up display

    // Scopes 1..4 and iron sights: which are mounted, the reticle picture (texture name), its
    // uniform scale and the field of view while aiming through it (degrees).
    bool scope1 = false, scope2 = false, scope3 = false, scope4 = false;
    std::string scope1Texture, scope2Texture, scope3Texture, scope4Texture;
    float scope1TextureSize = 0.0045f, scope2TextureSize = 0.01f, scope3TextureSize = 0.006f,
          scope4TextureSize = 0.0025f;
    float scope1AimFOV = 10, scope2AimFOV = 25, scope3AimFOV = 20, scope4AimFOV = 12;
    bool ironSights = false;
    bool alwaysShowIronSights = false;  // show the iron-sight model even when not mounted
    float ironSightsAimFOV = 16;
    bool silencer = false;
    WeaponAttachmentRenderers attachments;  // "WeaponAttachmentRenderers"

    bool weaponSway = false;
    float swayAmount = 0.02f;     // local offset per unit of look input
    float maxSwayAmount = 0.06f;  // bound of the offset on each axis, >= 0
    float swaySmoothValue = 4;    // rate of the sway blend, per second

    float fireRate = 0;         // shots per second; 0 or less never fires
    bool autoReload = false;    // reload by itself when the magazine is empty
    float autoReloadDelay = 0;  // seconds before an automatic reload
    int ammo = 0;               // magazine size, >= 0
    float bulletForce = 400;    // speed given to a new bullet along its forward axis, units/s
    float showBulletInMagDelay = 0.6f;  // after an empty reload, seconds until the cartridge shows
    rf::Ref<rf::MeshRenderer> bulletInMagRenderer;  // the visible cartridge, optional
    float grenadeSpawnDelay = 0.35f;  // seconds from the throw animation to the grenade

    bool randomMuzzleflash = false;              // flash only when the frame's draw is 1
    int minRandomValue = 1, maxRandomValue = 5;  // the draw's range, upper end excluded
    bool enableMuzzleflash = true;
    rf::Ref<rf::ParticleSystem> muzzleParticles;
    bool enableSparks = true;
    rf::Ref<rf::ParticleSystem> sparkParticles;
    int minSparkEmission = 1, maxSparkEmission = 7;  // spark count range, upper end excluded
    rf::Ref<rf::Light> muzzleflashLight;             // off at creation
    float lightDuration = 0.02f;                     // seconds the flash light stays on

    rf::Ref<rf::AudioSource> mainAudioSource;   // aim, reload, holster sounds
    rf::Ref<rf::AudioSource> shootAudioSource;  // the shot
    rf::Ref<rf::UiText> timescaleText, currentWeaponText, currentAmmoText, totalAmmoText;
    GunSoundClips SoundClips;
    rf::Ref<ShootButton> shootbtn;  // the on-screen fire button (button guns)

    // -- Run-time state --------------------------------------------------------------------
    std::string storedWeaponName;
    rf::Vec3 initialSwayPosition;  // the gun's local position at start
    float lastFired = 0;           // scaled seconds of the latest shot
    int currentAmmo = 0;
    bool outOfAmmo = false, isReloading = false, isInspecting = false, isAiming = false,
         isRunning = false, holstered = false, hasBeenHolstered = false, soundHasPlayed = false;
    int randomMuzzleflashValue = 0;

    // -- Operations ------------------------------------------------------------------------
    virtual TriggerKind triggerKind() const = 0;
    // Where the shots leave the gun (the bullet spawn point), or nullptr when it is not set.
    virtual rf::SceneObject* muzzlePoint() const = 0;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

  protected:
    // The steps that differ between the guns; the defaults are the automatic gun's.
    virtual void aimStep();
    virtual void readAnimatorState();
    virtual void ammunitionStep();
    virtual void fireStep() = 0;
    // Key R; false for the guns without a manual reload.
    virtual bool reloadsByKey() const { return true; }
    virtual void reloadByKey() = 0;
    // The walk bool may be held off (the shotgun while it fires).
    virtual bool mayWalk() const { return true; }
    // The scopes this gun has, of 1..4, and whether it has iron sights.
    virtual std::span<const int> scopeSlots() const;
    virtual bool hasIronSights() const { return true; }
    // The grenade key's template and spawn point.
    virtual const rf::ObjectRef& grenadeTemplate() const = 0;
    virtual const rf::ObjectRef& grenadeSpawnPoint() const = 0;

    // Shared pieces of the steps.
    bool scopeMounted(int scope) const;
    float scopeAimFov(int scope) const;
    void blendFov(float target);
    // The field-of-view blend, bools and reticles of the mounted sights.
    void aimThroughSights(bool aiming);
    void aimSoundOnce(bool aiming);
    bool fireConditionsHold() const;
    bool rateAllows() const;
    bool primaryHeld() const;
    bool primaryPressed() const;
    void playState(const char* state);
    void playOnMain(const rf::AudioClipRef& clip);
    void playShotSound(const rf::AudioClipRef& clip);
    // The aiming shot's animations ("Aim Fire", "Aim Fire Scope n") of the mounted sights.
    virtual void playAimFireStates();
    // Aiming of the guns with one zoom and no sight models (snipers, rocket launcher): the blend
    // toward `aimFov` and the bool "Aim"; whether it aims.
    bool aimWithOneZoom(float aimFov);
    // Part of a shot's flash: emit one muzzle particle; the random flash with sparks; the plain
    // flash of particle and light.
    void emitMuzzleParticle();
    void randomFlash();
    void plainFlash();
    // The shot tail of the automatic pattern: animation and flash as aiming or not.
    void shotAnimationAndFlash();
    // Clones a template at a spawn point's position and rotation; a missing template or spawn
    // point is a scene-data fault.
    rf::SceneObject& cloneAt(const rf::ObjectRef& prefab, const rf::ObjectRef& spawnPoint);
    // A bullet at the spawn point, given forward × bulletForce.
    void fireBullet(const rf::ObjectRef& prefab, const rf::ObjectRef& spawnPoint);
    void magazineCheckWithText();
    // The reload of the automatic pattern: the animation and sound by magazine state, the
    // cartridge hidden for a while after an empty magazine, and the magazine full at once.
    void refillWithAnimation();
    // The pump and bolt actions: reloading is any of "Reload Open", "Inser Shell" and "Reload
    // Close"; a reload plays "Reload Open" and fills the magazine at once, without a sound.
    bool inPumpReload() const;
    void openPumpAndFill();
    void setWeaponText(const std::string& text);

    rf::Task AutoReloadOutOfAmmo();
    rf::Task PumpAutoReload();
    rf::Task ShowBulletInMag();
    rf::Task MuzzleFlashLight();
    rf::Task GrenadeSpawnDelay();
    rf::Task CasingDelay(rf::ObjectRef casing, rf::ObjectRef spawnPoint, float delay);

  private:
    void applyAttachments();
    void timeScaleKeys();
    void knifeAndGrenadeKeys();
    void holsterStep();
    void walkAndRun();
};

}  // namespace player
