// AutomaticGunScriptTarn: the player's automatic weapon, on the arms of the first-person rig.
// While the ShootButton is held it fires at `fireRate`: one bullet (cloned at the bullet spawn
// point and given forward × bulletForce), one casing, the shot sound, the muzzle flash and the
// "Fire" (or aiming "Aim Fire...") animation per shot, at most one shot per frame. The magazine
// counts down; the shot that empties it fires, and from the next frame the weapon text reads
// "OUT OF AMMO" and, with `autoReload`, a reload follows after `autoReloadDelay`. `Reload` (the
// reload input) refills the magazine at once; the reload animation then blocks firing until it
// ends. Aiming zooms `gunCamera` through the mounted iron sights or scopes 1..4. Everything it
// shares with the other guns is described in player_gun.h.
//
// By name: Reload.
#pragma once

#include "platform/core/type_registry.h"
#include "player/player_gun.h"

class AutomaticGunScriptTarn : public player::GunOf<player::GunPrefabs, player::GunSpawnpoints> {
  public:
    AutomaticGunScriptTarn();

    static void describe(rf::TypeBuilder<AutomaticGunScriptTarn>& t);
};
