// PlayerGun: a gun of the first-person rig, on the rig's arms. Every gun (AutomaticGunScriptTarn
// and its variants) is a PlayerGun with its own description (gun_description.h): the fields below
// are what scene data sets, and the behaviour lives in the parts the gun owns, each in a file of
// its own. Each frame, in this order:
//
//   sights      aim: field-of-view blend, aim bools, aim sound once per aim, reticles, lens
//   muzzle      the random muzzle-flash draw
//   hud         the time-scale inputs, the ammunition text
//   magazine    the reloading state read back from the animator (and inspecting, by the gun)
//   actions     knife and grenade
//   magazine    the empty check, "OUT OF AMMO", the automatic reload
//   trigger     the shot, when the trigger is pulled: the round taken, the muzzle effects, the
//               fire step (one bullet or projectile, or the gun's own) and the casing
//   actions     inspect, holster
//   magazine    the reload input
//   actions     walk and run
//
// and after all frame updates the sway. The controls are named inputs of the input map
// (gun_input.h); the shots come from the on-screen ShootButton. A gun never touches lives or
// enemies: what a bullet does is the bullet's own business.
//
// References a gun needs (`gunCamera`, the audio sources, the texts, the particle systems, the
// light, the templates and spawn points, `shootbtn`) are scene data: using a missing one is a
// scene-data fault that ends that frame's step. The attachment renderers and
// `bulletInMagRenderer` are optional.
#pragma once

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
#include "player/gun_actions.h"
#include "player/gun_description.h"
#include "player/gun_hud.h"
#include "player/gun_magazine.h"
#include "player/gun_mounts.h"
#include "player/gun_parts.h"
#include "player/gun_sights.h"
#include "player/gun_sway.h"
#include "player/gun_trigger.h"
#include "player/muzzle_effects.h"
#include "player/shoot_button.h"

namespace player {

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
    rf::Ref<ShootButton> shootbtn;  // the on-screen fire button

    // -- Run-time state --------------------------------------------------------------------
    std::string storedWeaponName;
    rf::Vec3 initialSwayPosition;  // the gun's local position at start
    float lastFired = 0;           // scaled seconds of the latest shot
    int currentAmmo = 0;
    bool outOfAmmo = false, isReloading = false, isInspecting = false, isAiming = false,
         isRunning = false, holstered = false, hasBeenHolstered = false, soundHasPlayed = false;
    bool isShooting = false;  // the animator plays "Fire" (read back by the pump guns)
    int randomMuzzleflashValue = 0;

    // -- Parts -----------------------------------------------------------------------------
    const GunDescription& description;
    GunSights sights{*this};
    GunMagazine magazine{*this};
    GunTrigger trigger{*this};
    MuzzleEffects muzzle{*this};
    GunSway sway{*this};
    GunHud hud{*this};
    GunActions actions{*this};

    // -- Operations ------------------------------------------------------------------------
    TriggerKind triggerKind() const { return description.trigger.kind; }
    // Where the shots leave the gun (the (first) bullet spawn point), or nullptr when not set.
    rf::SceneObject* muzzlePoint() const;
    // The reload by hand: the animation and sound of the gun's kind; the magazine full at once.
    void Reload();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

    // Shared by the parts.
    bool fireConditionsHold() const;
    void playState(const char* state);
    void playOnMain(const rf::AudioClipRef& clip);
    // Clones a template at a spawn point's position and rotation; a missing template or spawn
    // point is a scene-data fault.
    rf::SceneObject& cloneAt(const rf::ObjectRef& prefab, const rf::ObjectRef& spawnPoint);
    // A bullet at the spawn point, given forward × bulletForce.
    void fireBullet(const rf::ObjectRef& prefab, const rf::ObjectRef& spawnPoint);
    const GunMounts& mounts() const { return mounts_; }

  protected:
    explicit PlayerGun(const GunDescription& description) : description(description) {}
    void mountOn(const GunMounts& mounts) { mounts_ = mounts; }

  private:
    void shoot();
    void shootFromSpawnPoint();
    void ejectCasing();
    rf::Task CasingDelay();

    GunMounts mounts_;
};

// A gun whose templates and spawn points are the groups `P` ("Prefabs") and `S` ("Spawnpoints"),
// under the nested type names scene data knows.
template <typename P, typename S>
class GunOf : public PlayerGun {
  public:
    using prefabs = P;
    using spawnpoints = S;
    using soundClips = GunSoundClips;
    using weaponAttachmentRenderers = WeaponAttachmentRenderers;

    prefabs Prefabs;
    spawnpoints Spawnpoints;

  protected:
    explicit GunOf(const GunDescription& description) : PlayerGun(description) {
        mountOn(mountsOf(Prefabs, Spawnpoints));
    }
};

}  // namespace player
