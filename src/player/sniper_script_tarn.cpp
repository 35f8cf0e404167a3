#include "player/sniper_script_tarn.h"

#include "player/gun_fields.h"

// ---- SniperScriptTarn -------------------------------------------------------------------

SniperScriptTarn::SniperScriptTarn() : SniperGun(20) {
    enableMuzzleflash = false;
    enableSparks = false;
    grenadeSpawnDelay = 0;
    showBulletInMagDelay = 0;
}

void SniperScriptTarn::fireStep() {
    if (!(primaryHeld() && fireConditionsHold() && rateAllows())) {
        return;
    }
    shootBullet();
    cloneAt(Prefabs.casingPrefab, Spawnpoints.casingSpawnPoint);
}

void SniperScriptTarn::Reload() {
    refillWithAnimation();
}

void SniperScriptTarn::describe(rf::TypeBuilder<SniperScriptTarn>& t) {
    player::describeGunFields(t, {.scopes = {},
                                  .ironSights = false,
                                  .shootButton = false,
                                  .muzzle = player::MuzzleSpelling::Capitalised});
    player::describeBulletGunFields(t);
    player::describeSniperFields(t);
    t.op("Reload", &SniperScriptTarn::Reload);
}

// ---- BoltActionSniperScriptTarn ---------------------------------------------------------

BoltActionSniperScriptTarn::BoltActionSniperScriptTarn() : SniperGun(0) {
    enableMuzzleflash = false;
    enableSparks = false;
}

void BoltActionSniperScriptTarn::readAnimatorState() {
    isReloading = inPumpReload();
    isShooting = anim->currentStateIs(0, "Fire");
    isInspecting = anim->currentStateIs(0, "Inspect");
}

void BoltActionSniperScriptTarn::ammunitionStep() {
    magazineCheckWithText();
    if (outOfAmmo && autoReload && !isReloading) {
        startCoroutine(PumpAutoReload());
    }
}

void BoltActionSniperScriptTarn::fireStep() {
    if (!(primaryHeld() && fireConditionsHold() && rateAllows())) {
        return;
    }
    shootBullet();
    startCoroutine(CasingDelay(Prefabs.casingPrefab, Spawnpoints.casingSpawnPoint,
                               Spawnpoints.casingDelayTimer));
}

void BoltActionSniperScriptTarn::Reload() {
    openPumpAndFill();
}

void BoltActionSniperScriptTarn::describe(rf::TypeBuilder<BoltActionSniperScriptTarn>& t) {
    player::describeGunFields(t, {.scopes = {},
                                  .ironSights = false,
                                  .bulletInMag = false,
                                  .shootButton = false,
                                  .muzzle = player::MuzzleSpelling::Capitalised});
    player::describeBulletGunFields(t);
    player::describeSniperFields(t);
    t.field("isShooting", &BoltActionSniperScriptTarn::isShooting);
    t.op("Reload", &BoltActionSniperScriptTarn::Reload);
}
