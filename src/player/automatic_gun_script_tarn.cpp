#include "player/automatic_gun_script_tarn.h"

#include "platform/core/time.h"
#include "player/gun_fields.h"

void AutomaticGunScriptTarn::fireStep() {
    if (!(shootbtn->Pressed && fireConditionsHold() && rateAllows())) {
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

void AutomaticGunScriptTarn::Reload() {
    refillWithAnimation();
}

void AutomaticGunScriptTarn::describe(rf::TypeBuilder<AutomaticGunScriptTarn>& t) {
    player::describeGunFields(t, {.scopes = {1, 2, 3, 4}});
    t.field("Prefabs", &AutomaticGunScriptTarn::Prefabs);
    t.field("Spawnpoints", &AutomaticGunScriptTarn::Spawnpoints);
    t.op("Reload", &AutomaticGunScriptTarn::Reload);
}
