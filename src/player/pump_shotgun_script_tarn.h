// PumpShotgunScriptTarn: the pump-action variant of the player's gun (see player_gun.h for what
// all guns share). Each tap of the ShootButton fires one pellet from every entry of the bullet
// spawn point list, each point optionally turned at random first, at most `fireRate` shots per
// second; the casing follows after `casingDelayTimer`. A tap inside the rate limit is dropped, a
// tap blocked by anything else (reloading, inspecting, running, empty) stays pending. `Reload`
// plays "Reload Open" (then "Inser Shell" and "Reload Close" follow in the animator, all three
// read back as reloading) and fills the magazine at once. No silencer; no walking while "Fire"
// plays.
//
// By name: Reload.
#pragma once

#include "platform/core/type_registry.h"
#include "player/player_gun.h"

class PumpShotgunScriptTarn : public player::GunOf<player::GunPrefabs, player::ShotgunSpawnpoints> {
  public:
    PumpShotgunScriptTarn();

    static void describe(rf::TypeBuilder<PumpShotgunScriptTarn>& t);
};
