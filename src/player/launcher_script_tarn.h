// GrenadeLauncherScriptTarn and RocketLauncherScriptTarn: the two launcher variants of the
// player's gun (see player_gun.h for what all guns share). Each press of the primary pointer (the
// left mouse button, or on a touch screen the first finger down) fires once, however long it is
// held, with no rate limit: the projectile template is cloned at the bullet spawn point and
// launches itself. Every shot plays "Fire", flashes the muzzle and the light, then the aiming or
// hip animation with its flash and sparks. When the magazine (1 by default) runs dry the
// launcher is out of ammunition and reloads by itself after `autoReloadDelay`, playing "Reload"
// and the reload sound of SoundClips; there is no manual reload, and the weapon text is set once
// at start. The grenade launcher aims through iron sights and scopes 1..4; the rocket launcher
// zooms to `aimFov` and hides its visible rocket (`projectileRenderer`) for `showProjectileDelay`
// after each empty magazine.
#pragma once

#include "platform/core/type_registry.h"
#include "player/player_gun.h"

namespace player {

// The launchers' shared steps.
class Launcher : public PlayerGun {
  public:
    TriggerKind triggerKind() const override { return TriggerKind::PrimaryPressed; }
    rf::SceneObject* muzzlePoint() const override { return projectileSpawnPoint().get(); }

  protected:
    Launcher();
    void readAnimatorState() override;
    void ammunitionStep() override;
    void fireStep() override;
    void playAimFireStates() override;
    bool reloadsByKey() const override { return false; }
    void reloadByKey() override {}
    // Called when the magazine has just run dry, after the reload has been started.
    virtual void ranDry() {}
    virtual const rf::ObjectRef& projectileTemplate() const = 0;
    virtual const rf::ObjectRef& projectileSpawnPoint() const = 0;

  private:
    rf::Task AutoReload();
};

}  // namespace player

class GrenadeLauncherScriptTarn : public player::Launcher {
  public:
    using prefabs = player::LauncherPrefabs;
    using spawnpoints = player::LauncherSpawnpoints;
    using soundClips = player::GunSoundClips;
    using weaponAttachmentRenderers = player::WeaponAttachmentRenderers;

    prefabs Prefabs;
    spawnpoints Spawnpoints;

    static void describe(rf::TypeBuilder<GrenadeLauncherScriptTarn>& t);

  protected:
    const rf::ObjectRef& projectileTemplate() const override { return Prefabs.projectilePrefab; }
    const rf::ObjectRef& projectileSpawnPoint() const override {
        return Spawnpoints.bulletSpawnPoint;
    }
    const rf::ObjectRef& grenadeTemplate() const override { return Prefabs.grenadePrefab; }
    const rf::ObjectRef& grenadeSpawnPoint() const override {
        return Spawnpoints.grenadeSpawnPoint;
    }
};

class RocketLauncherScriptTarn : public player::Launcher {
  public:
    using prefabs = player::LauncherPrefabs;
    using spawnpoints = player::LauncherSpawnpoints;
    using soundClips = player::GunSoundClips;

    prefabs Prefabs;
    spawnpoints Spawnpoints;
    float aimFov = 18;                             // field of view while aiming, degrees
    rf::Ref<rf::MeshRenderer> projectileRenderer;  // the visible rocket
    float showProjectileDelay = 0;                 // seconds the rocket stays hidden, >= 0

    static void describe(rf::TypeBuilder<RocketLauncherScriptTarn>& t);

  protected:
    void aimStep() override;
    void ranDry() override;
    std::span<const int> scopeSlots() const override { return {}; }
    bool hasIronSights() const override { return false; }
    const rf::ObjectRef& projectileTemplate() const override { return Prefabs.projectilePrefab; }
    const rf::ObjectRef& projectileSpawnPoint() const override {
        return Spawnpoints.bulletSpawnPoint;
    }
    const rf::ObjectRef& grenadeTemplate() const override { return Prefabs.grenadePrefab; }
    const rf::ObjectRef& grenadeSpawnPoint() const override {
        return Spawnpoints.grenadeSpawnPoint;
    }

  private:
    rf::Task ShowProjectileDelay();
};
