// Registers the PlayerGun fields a gun variant has, under the names scene data and the state dump
// use. Each variant's describe() calls describeGunFields with the set it has, then adds its own.
#pragma once

#include <initializer_list>

#include "platform/core/type_registry.h"
#include "player/player_gun.h"

namespace player {

// The two spellings of the muzzle settings: "enableMuzzleflash" and "muzzleflashLight" (the
// automatic gun and the handgun) or "enableMuzzleFlash" and "muzzleFlashLight" (the others).
enum class MuzzleSpelling { Lowercase, Capitalised };

// Which of the shared fields a gun has.
struct GunFieldSet {
    std::initializer_list<int> scopes;  // scope numbers 1..4 with their four fields each
    bool ironSights = true;             // ironSights, alwaysShowIronSights, ironSightsAimFOV
    bool silencer = true;
    bool attachments = true;  // "WeaponAttachmentRenderers"
    bool fireRate = true;     // fireRate and the run-time lastFired
    bool autoReload = true;
    bool bulletForce = true;
    bool bulletInMag = true;  // bulletInMagRenderer, showBulletInMagDelay
    bool shootButton = true;  // shootbtn
    MuzzleSpelling muzzle = MuzzleSpelling::Lowercase;
};

// A field of the shared base registered on the variant T.
template <typename T, typename V>
void gunField(rf::TypeBuilder<T>& t, const char* name, V PlayerGun::*member) {
    t.field(name, static_cast<V T::*>(member));
}

template <typename T>
void describeGunFields(rf::TypeBuilder<T>& t, const GunFieldSet& set) {
    gunField(t, "anim", &PlayerGun::anim);
    gunField(t, "gunCamera", &PlayerGun::gunCamera);
    gunField(t, "fovSpeed", &PlayerGun::fovSpeed);
    gunField(t, "defaultFov", &PlayerGun::defaultFov);
    gunField(t, "weaponName", &PlayerGun::weaponName);
    for (int scope : set.scopes) {
        static constexpr bool PlayerGun::*mounted[] = {&PlayerGun::scope1, &PlayerGun::scope2,
                                                       &PlayerGun::scope3, &PlayerGun::scope4};
        static constexpr std::string PlayerGun::*texture[] = {
            &PlayerGun::scope1Texture, &PlayerGun::scope2Texture, &PlayerGun::scope3Texture,
            &PlayerGun::scope4Texture};
        static constexpr float PlayerGun::*size[] = {
            &PlayerGun::scope1TextureSize, &PlayerGun::scope2TextureSize,
            &PlayerGun::scope3TextureSize, &PlayerGun::scope4TextureSize};
        static constexpr float PlayerGun::*fov[] = {
            &PlayerGun::scope1AimFOV, &PlayerGun::scope2AimFOV, &PlayerGun::scope3AimFOV,
            &PlayerGun::scope4AimFOV};
        const std::string n = std::to_string(scope);
        const size_t i = size_t(scope - 1);
        gunField(t, ("scope" + n).c_str(), mounted[i]);
        gunField(t, ("scope" + n + "Texture").c_str(), texture[i]);
        gunField(t, ("scope" + n + "TextureSize").c_str(), size[i]);
        gunField(t, ("scope" + n + "AimFOV").c_str(), fov[i]);
    }
    if (set.ironSights) {
        gunField(t, "ironSights", &PlayerGun::ironSights);
        gunField(t, "alwaysShowIronSights", &PlayerGun::alwaysShowIronSights);
        gunField(t, "ironSightsAimFOV", &PlayerGun::ironSightsAimFOV);
    }
    if (set.silencer) {
        gunField(t, "silencer", &PlayerGun::silencer);
    }
    if (set.attachments) {
        gunField(t, "WeaponAttachmentRenderers", &PlayerGun::attachments);
    }
    gunField(t, "weaponSway", &PlayerGun::weaponSway);
    gunField(t, "swayAmount", &PlayerGun::swayAmount);
    gunField(t, "maxSwayAmount", &PlayerGun::maxSwayAmount);
    gunField(t, "swaySmoothValue", &PlayerGun::swaySmoothValue);
    if (set.fireRate) {
        gunField(t, "fireRate", &PlayerGun::fireRate);
        gunField(t, "lastFired", &PlayerGun::lastFired);
    }
    if (set.autoReload) {
        gunField(t, "autoReload", &PlayerGun::autoReload);
    }
    gunField(t, "autoReloadDelay", &PlayerGun::autoReloadDelay);
    gunField(t, "ammo", &PlayerGun::ammo);
    if (set.bulletForce) {
        gunField(t, "bulletForce", &PlayerGun::bulletForce);
    }
    if (set.bulletInMag) {
        gunField(t, "showBulletInMagDelay", &PlayerGun::showBulletInMagDelay);
        gunField(t, "bulletInMagRenderer", &PlayerGun::bulletInMagRenderer);
    }
    gunField(t, "grenadeSpawnDelay", &PlayerGun::grenadeSpawnDelay);
    gunField(t, "randomMuzzleflash", &PlayerGun::randomMuzzleflash);
    gunField(t, "minRandomValue", &PlayerGun::minRandomValue);
    gunField(t, "maxRandomValue", &PlayerGun::maxRandomValue);
    const bool capital = set.muzzle == MuzzleSpelling::Capitalised;
    gunField(t, capital ? "enableMuzzleFlash" : "enableMuzzleflash", &PlayerGun::enableMuzzleflash);
    gunField(t, "muzzleParticles", &PlayerGun::muzzleParticles);
    gunField(t, "enableSparks", &PlayerGun::enableSparks);
    gunField(t, "sparkParticles", &PlayerGun::sparkParticles);
    gunField(t, "minSparkEmission", &PlayerGun::minSparkEmission);
    gunField(t, "maxSparkEmission", &PlayerGun::maxSparkEmission);
    gunField(t, capital ? "muzzleFlashLight" : "muzzleflashLight", &PlayerGun::muzzleflashLight);
    gunField(t, "lightDuration", &PlayerGun::lightDuration);
    gunField(t, "mainAudioSource", &PlayerGun::mainAudioSource);
    gunField(t, "shootAudioSource", &PlayerGun::shootAudioSource);
    gunField(t, "timescaleText", &PlayerGun::timescaleText);
    gunField(t, "currentWeaponText", &PlayerGun::currentWeaponText);
    gunField(t, "currentAmmoText", &PlayerGun::currentAmmoText);
    gunField(t, "totalAmmoText", &PlayerGun::totalAmmoText);
    gunField(t, "SoundClips", &PlayerGun::SoundClips);
    if (set.shootButton) {
        gunField(t, "shootbtn", &PlayerGun::shootbtn);
    }

    // Run-time state, for the state dump.
    gunField(t, "storedWeaponName", &PlayerGun::storedWeaponName);
    gunField(t, "initialSwayPosition", &PlayerGun::initialSwayPosition);
    gunField(t, "currentAmmo", &PlayerGun::currentAmmo);
    gunField(t, "outOfAmmo", &PlayerGun::outOfAmmo);
    gunField(t, "isReloading", &PlayerGun::isReloading);
    gunField(t, "isInspecting", &PlayerGun::isInspecting);
    gunField(t, "isAiming", &PlayerGun::isAiming);
    gunField(t, "isRunning", &PlayerGun::isRunning);
    gunField(t, "holstered", &PlayerGun::holstered);
    gunField(t, "hasBeenHolstered", &PlayerGun::hasBeenHolstered);
    gunField(t, "soundHasPlayed", &PlayerGun::soundHasPlayed);
    gunField(t, "randomMuzzleflashValue", &PlayerGun::randomMuzzleflashValue);
}

}  // namespace player
