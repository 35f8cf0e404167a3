/*
 * Builds both launcher descriptions from one shared base, so that they differ in their sights
 * alone, and gives each class its defaults. The rocket launcher's constructor also hands its own
 * fields to the sights and magazine parts.
 */
#include "player/launcher_script_tarn.h"

#include "player/gun_fields.h"

namespace {

constexpr int kScopes[] = {1, 2, 3, 4};

// What both launchers are: one shot per press, no rate, no silencer, a projectile and no casing,
// reloading only by themselves.
constexpr player::GunDescription launcher(player::GunDescription::Sights sights) {
    // Members not named here keep the defaults of GunDescription.
    return {
        .sights = sights,
        .trigger = {.kind = player::TriggerKind::ButtonPressed, .rateLimited = false},
        .magazine = {.reload = player::ReloadKind::Launcher, .cartridge = false},
        .muzzle = {.pattern = player::FlashPattern::FlashFirst, .silencer = false},
        .shot = {.kind = player::ShotKind::Projectile, .casing = player::CasingKind::None},
    };
}

constexpr player::GunDescription kGrenadeLauncher =
    launcher({.scopes = kScopes, .ironSights = true, .aimFireOfMountedSights = false});
constexpr player::GunDescription kRocketLauncher = launcher({.aimFireOfMountedSights = false});

void launcherDefaults(player::PlayerGun& gun) {
    gun.ammo = 1;
    // Under FlashFirst this switch reaches only the random flash of an aiming shot; the opening
    // particle and the light come without it.
    gun.enableMuzzleflash = false;
    gun.enableSparks = false;
}

}  // namespace

GrenadeLauncherScriptTarn::GrenadeLauncherScriptTarn() : GunOf(kGrenadeLauncher) {
    launcherDefaults(*this);
}

void GrenadeLauncherScriptTarn::describe(rf::TypeBuilder<GrenadeLauncherScriptTarn>& t) {
    player::describeGun(t, kGrenadeLauncher);
}

RocketLauncherScriptTarn::RocketLauncherScriptTarn() : GunOf(kRocketLauncher) {
    launcherDefaults(*this);
    // zoomTo() keeps the address of aimFov, not its value; as a member of the same gun the field
    // lives as long as the sights that point to it.
    sights.zoomTo(aimFov);
    magazine.hideRoundWhenDry(projectileRenderer, showProjectileDelay);
}

void RocketLauncherScriptTarn::describe(rf::TypeBuilder<RocketLauncherScriptTarn>& t) {
    player::describeGun(t, kRocketLauncher);
    t.field("aimFov", &RocketLauncherScriptTarn::aimFov);
    t.field("projectileRenderer", &RocketLauncherScriptTarn::projectileRenderer);
    t.field("showProjectileDelay", &RocketLauncherScriptTarn::showProjectileDelay);
}
