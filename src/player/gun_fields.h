// Registers the fields of a gun under the names scene data and the state dump use: the ones of
// the features its description gives it (scopes, iron sights, silencer, rate, automatic reload,
// bullet speed, cartridge, the spelling of the muzzle settings), its "Prefabs" and
// "Spawnpoints", and the operation Reload for the guns that reload by hand. Each gun's describe()
// calls describeGun first, then adds its own fields.
#pragma once

#include "platform/core/type_registry.h"
#include "player/player_gun.h"

namespace player {

// A field of PlayerGun registered on the gun T.
template <typename T, typename V>
void gunField(rf::TypeBuilder<T>& t, const char* name, V PlayerGun::*member) {
    // The cast turns a pointer to a PlayerGun member into one of T, which compiles only while T
    // derives from PlayerGun.
    t.field(name, static_cast<V T::*>(member));
}

// Registers the four settings of one scope, building the names from its number and picking the
// members from tables in scope order. Scope 3 takes entry 2 of each table and gives scope3,
// scope3Texture, scope3TextureSize and scope3AimFOV. The number must be 1 to 4, as it indexes
// tables of four.
template <typename T>
void describeScopeFields(rf::TypeBuilder<T>& t, int scope) {
    static constexpr bool PlayerGun::*mounted[] = {&PlayerGun::scope1, &PlayerGun::scope2,
                                                   &PlayerGun::scope3, &PlayerGun::scope4};
    static constexpr std::string PlayerGun::*texture[] = {
        &PlayerGun::scope1Texture, &PlayerGun::scope2Texture, &PlayerGun::scope3Texture,
        &PlayerGun::scope4Texture};
    static constexpr float PlayerGun::*size[] = {
        &PlayerGun::scope1TextureSize, &PlayerGun::scope2TextureSize, &PlayerGun::scope3TextureSize,
        &PlayerGun::scope4TextureSize};
    static constexpr float PlayerGun::*fov[] = {&PlayerGun::scope1AimFOV, &PlayerGun::scope2AimFOV,
                                                &PlayerGun::scope3AimFOV, &PlayerGun::scope4AimFOV};
    const std::string n = std::to_string(scope);
    const size_t i = size_t(scope - 1);
    gunField(t, ("scope" + n).c_str(), mounted[i]);
    gunField(t, ("scope" + n + "Texture").c_str(), texture[i]);
    gunField(t, ("scope" + n + "TextureSize").c_str(), size[i]);
    gunField(t, ("scope" + n + "AimFOV").c_str(), fov[i]);
}

// Registers optional fields only where the description has their feature, so guns can offer
// different names although the members all exist in PlayerGun. T must supply the nested types
// prefabs and spawnpoints and the members Prefabs and Spawnpoints.
template <typename T>
void describeGun(rf::TypeBuilder<T>& t, const GunDescription& d) {
    const bool bullets = d.shot.kind == ShotKind::Bullet;
    // True for Clip and Pump, the same test as GunMagazine::reloadsByHand; it decides on both
    // autoReload and the operation Reload.
    const bool byHand = d.magazine.reload != ReloadKind::Launcher;

    gunField(t, "anim", &PlayerGun::anim);
    gunField(t, "gunCamera", &PlayerGun::gunCamera);
    gunField(t, "fovSpeed", &PlayerGun::fovSpeed);
    gunField(t, "defaultFov", &PlayerGun::defaultFov);
    gunField(t, "weaponName", &PlayerGun::weaponName);
    for (int scope : d.sights.scopes) {
        describeScopeFields(t, scope);
    }
    if (d.sights.ironSights) {
        gunField(t, "ironSights", &PlayerGun::ironSights);
        gunField(t, "alwaysShowIronSights", &PlayerGun::alwaysShowIronSights);
        gunField(t, "ironSightsAimFOV", &PlayerGun::ironSightsAimFOV);
    }
    if (d.muzzle.silencer) {
        gunField(t, "silencer", &PlayerGun::silencer);
    }
    // The attachment models share one group, so any one of these features registers it whole: a
    // gun with only a silencer gets the scope entries too.
    if (!d.sights.scopes.empty() || d.sights.ironSights || d.muzzle.silencer) {
        gunField(t, "WeaponAttachmentRenderers", &PlayerGun::attachments);
    }
    gunField(t, "weaponSway", &PlayerGun::weaponSway);
    gunField(t, "swayAmount", &PlayerGun::swayAmount);
    gunField(t, "maxSwayAmount", &PlayerGun::maxSwayAmount);
    gunField(t, "swaySmoothValue", &PlayerGun::swaySmoothValue);
    if (d.trigger.rateLimited) {
        gunField(t, "fireRate", &PlayerGun::fireRate);
        gunField(t, "lastFired", &PlayerGun::lastFired);
    }
    // GunMagazine::frame reads autoReload only for guns that are not launchers. The delay below
    // stays outside the test because AutoReload waits for it with every reload kind.
    if (byHand) {
        gunField(t, "autoReload", &PlayerGun::autoReload);
    }
    gunField(t, "autoReloadDelay", &PlayerGun::autoReloadDelay);
    gunField(t, "ammo", &PlayerGun::ammo);
    if (bullets) {
        gunField(t, "bulletForce", &PlayerGun::bulletForce);
    }
    if (d.magazine.cartridge) {
        gunField(t, "showBulletInMagDelay", &PlayerGun::showBulletInMagDelay);
        gunField(t, "bulletInMagRenderer", &PlayerGun::bulletInMagRenderer);
    }
    gunField(t, "grenadeSpawnDelay", &PlayerGun::grenadeSpawnDelay);
    gunField(t, "randomMuzzleflash", &PlayerGun::randomMuzzleflash);
    gunField(t, "minRandomValue", &PlayerGun::minRandomValue);
    gunField(t, "maxRandomValue", &PlayerGun::maxRandomValue);
    // The spelling changes only the registered name, not the member behind it: enableMuzzleFlash
    // and enableMuzzleflash both lead to PlayerGun::enableMuzzleflash, and the light below follows
    // the same choice. Scene data must use the spelling its gun's description selects.
    const bool capital = d.muzzle.spelling == MuzzleSpelling::Capitalised;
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
    gunField(t, "shootbtn", &PlayerGun::shootbtn);
    // These two groups are typed by the gun, not by PlayerGun, so gunField can't register them.
    // The cast names T as the class even where the member is inherited.
    t.field("Prefabs", static_cast<typename T::prefabs T::*>(&T::Prefabs));
    t.field("Spawnpoints", static_cast<typename T::spawnpoints T::*>(&T::Spawnpoints));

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
    // GunMagazine::readAnimator sets isShooting only for the pump kind, from the state "Fire".
    if (d.magazine.reload == ReloadKind::Pump) {
        gunField(t, "isShooting", &PlayerGun::isShooting);
    }
    gunField(t, "randomMuzzleflashValue", &PlayerGun::randomMuzzleflashValue);

    // GunMagazine::reload returns at once for a launcher, so that kind gets no such operation.
    if (byHand) {
        t.op("Reload", static_cast<void (T::*)()>(&PlayerGun::Reload));
    }
}

}  // namespace player
