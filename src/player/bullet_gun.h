// BulletGun: the part of a gun variant that clones its bullets, casings and grenades from the
// shared "Prefabs" and from its own kind of "Spawnpoints" (the handgun and the snipers): the
// nested type names scene data knows, the two groups, and where the shots and grenades leave.
// A variant's describe() calls describeBulletGunFields right after describeGunFields.
#pragma once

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
