/*
 * Defines both snipers as constant descriptions over a shared base that supplies the zoom and lens
 * tint. They share sights and trigger; the bolt-action one adds a pump reload and a delayed
 * casing.
 */
#include "player/sniper_script_tarn.h"

#include "player/gun_fields.h"

namespace {

constexpr player::GunDescription::Sights kZoomOnly{.aimFireOfMountedSights = false};

constexpr player::GunDescription kSniper{
    .sights = kZoomOnly,
    .trigger = {.kind = player::TriggerKind::ButtonHeld},
};

constexpr player::GunDescription kBoltActionSniper{
    .sights = kZoomOnly,
    .trigger = {.kind = player::TriggerKind::ButtonHeld},
    .magazine = {.reload = player::ReloadKind::Pump, .cartridge = false},
    .shot = {.casing = player::CasingKind::Delayed},
};

}  // namespace

// The 20 is the default aimFOV in degrees.
SniperScriptTarn::SniperScriptTarn() : SniperGun(kSniper, 20) {
    grenadeSpawnDelay = 0;
    showBulletInMagDelay = 0;
}

void SniperScriptTarn::describe(rf::TypeBuilder<SniperScriptTarn>& t) {
    // Uses the same description as the constructor, so the registered fields match the gun that
    // was built; the lens fields follow.
    player::describeGun(t, kSniper);
    player::describeSniperFields(t);
}

BoltActionSniperScriptTarn::BoltActionSniperScriptTarn() : SniperGun(kBoltActionSniper, 0) {}

void BoltActionSniperScriptTarn::describe(rf::TypeBuilder<BoltActionSniperScriptTarn>& t) {
    player::describeGun(t, kBoltActionSniper);
    player::describeSniperFields(t);
}
