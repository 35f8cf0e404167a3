#include "player/sniper_script_tarn.h"

#include "platform/core/time.h"
#include "player/gun_fields.h"

namespace {

void tintLens(const rf::Ref<rf::MeshRenderer>& lens, rf::Color color) {
    lens->color = color;
}

}  // namespace

// ---- SniperScriptTarn -------------------------------------------------------------------

SniperScriptTarn::SniperScriptTarn() {
    enableMuzzleflash = false;
    enableSparks = false;
    grenadeSpawnDelay = 0;
    showBulletInMagDelay = 0;
}

void SniperScriptTarn::aimStep() {
    tintLens(scopeRenderMaterial, aimWithOneZoom(aimFOV) ? defaultColor : fadeColor);
}

void SniperScriptTarn::playAimFireStates() {
    playState("Aim Fire");
}

void SniperScriptTarn::fireStep() {
    if (!(primaryHeld() && fireConditionsHold() && rateAllows())) {
        return;
    }
    lastFired = rf::Time::time();
    --currentAmmo;
    const bool silenced = silencer && attachments.silencerRenderer;
    playShotSound(silenced ? SoundClips.silencerShootSound : SoundClips.shootSound);
    shotAnimationAndFlash();
    fireBullet(Prefabs.bulletPrefab, Spawnpoints.bulletSpawnPoint);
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
    t.field("Prefabs", &SniperScriptTarn::Prefabs);
    t.field("Spawnpoints", &SniperScriptTarn::Spawnpoints);
    t.field("aimFOV", &SniperScriptTarn::aimFOV);
    t.field("scopeRenderMaterial", &SniperScriptTarn::scopeRenderMaterial);
    t.field("fadeColor", &SniperScriptTarn::fadeColor);
    t.field("defaultColor", &SniperScriptTarn::defaultColor);
    t.op("Reload", &SniperScriptTarn::Reload);
}

// ---- BoltActionSniperScriptTarn ---------------------------------------------------------

BoltActionSniperScriptTarn::BoltActionSniperScriptTarn() {
    enableMuzzleflash = false;
    enableSparks = false;
}

void BoltActionSniperScriptTarn::aimStep() {
    tintLens(scopeRenderMaterial, aimWithOneZoom(aimFOV) ? defaultColor : fadeColor);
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

void BoltActionSniperScriptTarn::playAimFireStates() {
    playState("Aim Fire");
}

void BoltActionSniperScriptTarn::fireStep() {
    if (!(primaryHeld() && fireConditionsHold() && rateAllows())) {
        return;
    }
    lastFired = rf::Time::time();
    --currentAmmo;
    const bool silenced = silencer && attachments.silencerRenderer;
    playShotSound(silenced ? SoundClips.silencerShootSound : SoundClips.shootSound);
    shotAnimationAndFlash();
    fireBullet(Prefabs.bulletPrefab, Spawnpoints.bulletSpawnPoint);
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
    t.field("Prefabs", &BoltActionSniperScriptTarn::Prefabs);
    t.field("Spawnpoints", &BoltActionSniperScriptTarn::Spawnpoints);
    t.field("aimFOV", &BoltActionSniperScriptTarn::aimFOV);
    t.field("scopeRenderMaterial", &BoltActionSniperScriptTarn::scopeRenderMaterial);
    t.field("fadeColor", &BoltActionSniperScriptTarn::fadeColor);
    t.field("defaultColor", &BoltActionSniperScriptTarn::defaultColor);
    t.field("isShooting", &BoltActionSniperScriptTarn::isShooting);
    t.op("Reload", &BoltActionSniperScriptTarn::Reload);
}
