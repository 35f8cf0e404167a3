/*
 * Defines the pump shotgun as a constant description plus a custom fire step. The constructor
 * hands the description to the shared gun base, which reaches firePellets through it, and
 * describe() passes the same description on, so behaviour and registered fields come from one
 * source.
 */
#include "player/pump_shotgun_script_tarn.h"

#include "platform/core/random.h"
#include "player/gun_fields.h"

namespace {

constexpr int kScopes[] = {1, 2, 3, 4};

// The shotgun's fire step: one pellet from each bullet spawn point, in order, each point turned
// at random first when the gun asks for it.
void firePellets(player::PlayerGun& gun) {
    // The cast holds because only PumpShotgunScriptTarn is built with the description that names
    // this function.
    auto& shotgun = static_cast<PumpShotgunScriptTarn&>(gun);
    const player::ShotgunSpawnpoints& points = shotgun.Spawnpoints;
    for (const rf::ObjectRef& point : points.bulletSpawnPoint) {
        if (points.useRandomBulletSpawnRotation) {
            // Pitch and yaw are drawn separately from the same range, and roll stays 0. The angles
            // are set, not added, so spread does not build up from shot to shot.
            const float a = rf::random::range(points.bulletSpawnPointMinRotation,
                                              points.bulletSpawnPointMaxRotation);
            const float b = rf::random::range(points.bulletSpawnPointMinRotation,
                                              points.bulletSpawnPointMaxRotation);
            point->transform().setLocalEulerAngles({a, b, 0});
        }
        shotgun.fireBullet(shotgun.Prefabs.bulletPrefab, point);
    }
}

constexpr player::GunDescription kPumpShotgun{
    .sights = {.scopes = kScopes, .ironSights = true},
    .trigger = {.kind = player::TriggerKind::ButtonTapped},
    .magazine = {.reload = player::ReloadKind::Pump, .cartridge = false},
    .muzzle = {.silencer = false},
    .shot = {.casing = player::CasingKind::Delayed, .step = firePellets},
    .firingStopsWalk = true,
};

}  // namespace

PumpShotgunScriptTarn::PumpShotgunScriptTarn() : GunOf(kPumpShotgun) {
    enableMuzzleflash = false;
    enableSparks = false;
}

void PumpShotgunScriptTarn::describe(rf::TypeBuilder<PumpShotgunScriptTarn>& t) {
    player::describeGun(t, kPumpShotgun);
}
