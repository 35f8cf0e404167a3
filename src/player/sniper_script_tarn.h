// SniperScriptTarn: the semi-automatic sniper variant of the player's gun (see player_gun.h for
// what all guns share, sniper_gun.h for what the snipers share). It fires while the primary
// pointer is held, at most `fireRate` shots per second, as the automatic gun does, and zooms to
// 20 degrees unless scene data says otherwise.
//
// By name: Reload.
#pragma once

#include "platform/core/type_registry.h"
#include "player/sniper_gun.h"

class SniperScriptTarn : public player::SniperGun<player::GunSpawnpoints> {
  public:
    SniperScriptTarn();

    void Reload();

    static void describe(rf::TypeBuilder<SniperScriptTarn>& t);

  protected:
    void fireStep() override;
    void reloadByKey() override { Reload(); }
};

// BoltActionSniperScriptTarn: the bolt-action sniper: the sniper's trigger and aiming, with the
// shotgun's reload ("Reload Open", "Inser Shell", "Reload Close" read back as reloading) and the
// casing ejected `casingDelayTimer` after the shot. Scene data sets its aimFOV (0 by default).
//
// By name: Reload.
class BoltActionSniperScriptTarn : public player::SniperGun<player::DelayedCasingSpawnpoints> {
  public:
    bool isShooting = false;  // the animator plays "Fire"

    BoltActionSniperScriptTarn();

    void Reload();

    static void describe(rf::TypeBuilder<BoltActionSniperScriptTarn>& t);

  protected:
    void readAnimatorState() override;
    void ammunitionStep() override;
    void fireStep() override;
    void reloadByKey() override { Reload(); }
};
