#include "player/pump_shotgun_script_tarn.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "player/gun_fields.h"

PumpShotgunScriptTarn::PumpShotgunScriptTarn() {
    enableMuzzleflash = false;
    enableSparks = false;
}

void PumpShotgunScriptTarn::readAnimatorState() {
    isReloading = inPumpReload();
    isShooting = anim->currentStateIs(0, "Fire");
    isInspecting = anim->currentStateIs(0, "Inspect");
}

void PumpShotgunScriptTarn::ammunitionStep() {
    magazineCheckWithText();
    if (outOfAmmo && autoReload && !isReloading) {
        startCoroutine(PumpAutoReload());
    }
}

void PumpShotgunScriptTarn::fireStep() {
    ShootButton& button = *shootbtn;
    if (!(button.Clicked && fireConditionsHold())) {
        return;
    }
    if (rateAllows()) {
        lastFired = rf::Time::time();
        --currentAmmo;
        playShotSound(SoundClips.shootSound);
        shotAnimationAndFlash();
        for (const rf::ObjectRef& point : Spawnpoints.bulletSpawnPoint) {
            if (Spawnpoints.useRandomBulletSpawnRotation) {
                const float a = rf::random::range(Spawnpoints.bulletSpawnPointMinRotation,
                                                  Spawnpoints.bulletSpawnPointMaxRotation);
                const float b = rf::random::range(Spawnpoints.bulletSpawnPointMinRotation,
                                                  Spawnpoints.bulletSpawnPointMaxRotation);
                point->transform().setLocalEulerAngles({a, b, 0});
            }
            fireBullet(Prefabs.bulletPrefab, point);
        }
        startCoroutine(CasingDelay(Prefabs.casingPrefab, Spawnpoints.casingSpawnPoint,
                                   Spawnpoints.casingDelayTimer));
    }
    button.Clicked = false;
}

void PumpShotgunScriptTarn::Reload() {
    openPumpAndFill();
}

void PumpShotgunScriptTarn::describe(rf::TypeBuilder<PumpShotgunScriptTarn>& t) {
    player::describeGunFields(t, {.scopes = {1, 2, 3, 4},
                                  .silencer = false,
                                  .bulletInMag = false,
                                  .muzzle = player::MuzzleSpelling::Capitalised});
    t.field("Prefabs", &PumpShotgunScriptTarn::Prefabs);
    t.field("Spawnpoints", &PumpShotgunScriptTarn::Spawnpoints);
    t.field("isShooting", &PumpShotgunScriptTarn::isShooting);
    t.op("Reload", &PumpShotgunScriptTarn::Reload);
}
