// GrenadeLauncherScriptTarn and RocketLauncherScriptTarn: the two launcher variants of the
// player's gun (see player_gun.h for what all guns share). Each press of the ShootButton fires
// once, however long it is held, with no rate limit: the projectile template is cloned at the
// bullet spawn point and launches itself. Every shot plays "Fire", flashes the muzzle and the
// light, then the aiming or hip animation with its flash and sparks. When the magazine (1 by
// default) runs dry the launcher is out of ammunition and reloads by itself after
// `autoReloadDelay`, playing "Reload" and the reload sound of SoundClips; there is no manual
// reload, and the weapon text is set once at start. The grenade launcher aims through iron
// sights and scopes 1..4; the rocket launcher zooms to `aimFov` and hides its visible rocket
// (`projectileRenderer`) for `showProjectileDelay` after each empty magazine.
#pragma once

#include "platform/core/type_registry.h"
#include "player/player_gun.h"

class GrenadeLauncherScriptTarn
    : public player::GunOf<player::LauncherPrefabs, player::LauncherSpawnpoints> {
  public:
    GrenadeLauncherScriptTarn();

    static void describe(rf::TypeBuilder<GrenadeLauncherScriptTarn>& t);
};

class RocketLauncherScriptTarn
    : public player::GunOf<player::LauncherPrefabs, player::LauncherSpawnpoints> {
  public:
    float aimFov = 18;                             // field of view while aiming, degrees
    rf::Ref<rf::MeshRenderer> projectileRenderer;  // the visible rocket
    float showProjectileDelay = 0;                 // seconds the rocket stays hidden, >= 0

    RocketLauncherScriptTarn();

    static void describe(rf::TypeBuilder<RocketLauncherScriptTarn>& t);
};
