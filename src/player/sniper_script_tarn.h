// SniperScriptTarn: the semi-automatic sniper variant of the player's gun (see player_gun.h for
// what all guns share). It fires while the primary pointer is held (the left mouse button, or on
// a touch screen the first finger down), at most `fireRate` shots per second, as the automatic
// gun does. It has no sight models: aiming zooms to `aimFOV`, sets only "Aim", and tints the
// scope lens: `scopeRenderMaterial` takes `defaultColor` while aiming and `fadeColor` otherwise.
//
// By name: Reload.
#pragma once

#include "platform/core/type_registry.h"
#include "player/player_gun.h"

class SniperScriptTarn : public player::PlayerGun {
  public:
    using prefabs = player::GunPrefabs;
    using spawnpoints = player::GunSpawnpoints;
    using soundClips = player::GunSoundClips;
    using weaponAttachmentRenderers = player::WeaponAttachmentRenderers;

    prefabs Prefabs;
    spawnpoints Spawnpoints;
    float aimFOV = 20;                              // field of view while aiming, degrees
    rf::Ref<rf::MeshRenderer> scopeRenderMaterial;  // the lens whose colour fades
    rf::Color fadeColor = rf::Color::clear();       // lens colour when not aiming
    rf::Color defaultColor = rf::Color::white();    // lens colour while aiming

    SniperScriptTarn();

    void Reload();

    player::TriggerKind triggerKind() const override { return player::TriggerKind::PrimaryHeld; }

    rf::SceneObject* muzzlePoint() const override { return Spawnpoints.bulletSpawnPoint.get(); }

    static void describe(rf::TypeBuilder<SniperScriptTarn>& t);

  protected:
    void aimStep() override;
    void fireStep() override;
    void playAimFireStates() override;
    void reloadByKey() override { Reload(); }
    std::span<const int> scopeSlots() const override { return {}; }
    bool hasIronSights() const override { return false; }
    const rf::ObjectRef& grenadeTemplate() const override { return Prefabs.grenadePrefab; }
    const rf::ObjectRef& grenadeSpawnPoint() const override {
        return Spawnpoints.grenadeSpawnPoint;
    }
};

// BoltActionSniperScriptTarn: the bolt-action sniper: the sniper's trigger and aiming, with the
// shotgun's reload ("Reload Open", "Inser Shell", "Reload Close" read back as reloading) and the
// casing ejected `casingDelayTimer` after the shot.
//
// By name: Reload.
class BoltActionSniperScriptTarn : public player::PlayerGun {
  public:
    using prefabs = player::GunPrefabs;
    using spawnpoints = player::DelayedCasingSpawnpoints;
    using soundClips = player::GunSoundClips;
    using weaponAttachmentRenderers = player::WeaponAttachmentRenderers;

    prefabs Prefabs;
    spawnpoints Spawnpoints;
    float aimFOV = 0;  // field of view while aiming, degrees (scene data sets it)
    rf::Ref<rf::MeshRenderer> scopeRenderMaterial;
    rf::Color fadeColor = rf::Color::clear();
    rf::Color defaultColor = rf::Color::white();
    bool isShooting = false;  // the animator plays "Fire"

    BoltActionSniperScriptTarn();

    void Reload();

    player::TriggerKind triggerKind() const override { return player::TriggerKind::PrimaryHeld; }

    rf::SceneObject* muzzlePoint() const override { return Spawnpoints.bulletSpawnPoint.get(); }

    static void describe(rf::TypeBuilder<BoltActionSniperScriptTarn>& t);

  protected:
    void aimStep() override;
    void readAnimatorState() override;
    void ammunitionStep() override;
    void fireStep() override;
    void playAimFireStates() override;
    void reloadByKey() override { Reload(); }
    std::span<const int> scopeSlots() const override { return {}; }
    bool hasIronSights() const override { return false; }
    const rf::ObjectRef& grenadeTemplate() const override { return Prefabs.grenadePrefab; }
    const rf::ObjectRef& grenadeSpawnPoint() const override {
        return Spawnpoints.grenadeSpawnPoint;
    }
};
