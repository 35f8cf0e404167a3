// BulletGun: the part of a gun variant that clones its bullets, casings and grenades from the
// shared "Prefabs" and from its own kind of "Spawnpoints" (the automatic gun, the handgun and the
// snipers): the
// nested type names scene data knows, the two groups, and where the shots and grenades leave.
// A variant's describe() calls describeBulletGunFields right after describeGunFields.
#pragma once

#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "player/player_gun.h"

namespace player {

// `Points` is the spawn point record; it has at least bulletSpawnPoint and grenadeSpawnPoint.
template <typename Points>
class BulletGun : public PlayerGun {
  public:
    using prefabs = GunPrefabs;
    using spawnpoints = Points;
    using soundClips = GunSoundClips;
    using weaponAttachmentRenderers = WeaponAttachmentRenderers;

    prefabs Prefabs;
    spawnpoints Spawnpoints;

    rf::SceneObject* muzzlePoint() const override { return Spawnpoints.bulletSpawnPoint.get(); }

  protected:
    // One round of a held or tapped trigger: marks the shot time, takes the round, plays the
    // (silenced) shot sound, the shot animation and flash, and fires the bullet. The casing is
    // the caller's: some guns eject it at once, others after a delay.
    void shootBullet() {
        lastFired = rf::Time::time();
        --currentAmmo;
        const bool silenced = silencer && attachments.silencerRenderer;
        playShotSound(silenced ? SoundClips.silencerShootSound : SoundClips.shootSound);
        shotAnimationAndFlash();
        fireBullet(Prefabs.bulletPrefab, Spawnpoints.bulletSpawnPoint);
    }

    const rf::ObjectRef& grenadeTemplate() const override { return Prefabs.grenadePrefab; }
    const rf::ObjectRef& grenadeSpawnPoint() const override {
        return Spawnpoints.grenadeSpawnPoint;
    }
};

// Registers "Prefabs" and "Spawnpoints" on the variant T.
template <typename T>
void describeBulletGunFields(rf::TypeBuilder<T>& t) {
    using Base = BulletGun<typename T::spawnpoints>;
    t.field("Prefabs", static_cast<GunPrefabs T::*>(&Base::Prefabs));
    t.field("Spawnpoints", static_cast<typename T::spawnpoints T::*>(&Base::Spawnpoints));
}

}  // namespace player
