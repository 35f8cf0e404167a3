// PumpShotgunScriptTarn: the pump-action variant of the player's gun (see player_gun.h for what
// all guns share). Each tap of the ShootButton fires one pellet from every entry of the bullet
// spawn point list, each point optionally turned at random first, at most `fireRate` shots per
// second; the casing follows after `casingDelayTimer`. A tap inside the rate limit is dropped, a
// tap blocked by anything else (reloading, inspecting, running, empty) stays pending. `Reload`
// plays "Reload Open" (then "Inser Shell" and "Reload Close" follow in the animator, all three
// read back as reloading) and fills the magazine at once. No silencer.
//
// By name: Reload.
#pragma once

#include "platform/core/type_registry.h"
#include "player/player_gun.h"

class PumpShotgunScriptTarn : public player::PlayerGun {
  public:
    using prefabs = player::GunPrefabs;
    using spawnpoints = player::ShotgunSpawnpoints;
    using soundClips = player::GunSoundClips;
    using weaponAttachmentRenderers = player::WeaponAttachmentRenderers;

    prefabs Prefabs;
    spawnpoints Spawnpoints;
    bool isShooting = false;  // the animator plays "Fire"

    PumpShotgunScriptTarn();

    void Reload();

    player::TriggerKind triggerKind() const override { return player::TriggerKind::ButtonTapped; }

    rf::SceneObject* muzzlePoint() const override {
        return Spawnpoints.bulletSpawnPoint.empty() ? nullptr
                                                    : Spawnpoints.bulletSpawnPoint.front().get();
    }

    static void describe(rf::TypeBuilder<PumpShotgunScriptTarn>& t);

  protected:
    void readAnimatorState() override;
    void fireStep() override;
    void reloadByKey() override { Reload(); }
    bool mayWalk() const override { return !isShooting; }
    const rf::ObjectRef& grenadeTemplate() const override { return Prefabs.grenadePrefab; }
    const rf::ObjectRef& grenadeSpawnPoint() const override {
        return Spawnpoints.grenadeSpawnPoint;
    }
    void ammunitionStep() override;
};
