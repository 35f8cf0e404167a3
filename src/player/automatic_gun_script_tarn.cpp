#include "player/automatic_gun_script_tarn.h"

#include "player/gun_fields.h"

void AutomaticGunScriptTarn::fireStep() {
    if (!(shootbtn->Pressed && fireConditionsHold() && rateAllows())) {
        return;
    }
    shootBullet();
    cloneAt(Prefabs.casingPrefab, Spawnpoints.casingSpawnPoint);
}

void AutomaticGunScriptTarn::Reload() {
    refillWithAnimation();
}

void AutomaticGunScriptTarn::describe(rf::TypeBuilder<AutomaticGunScriptTarn>& t) {
    player::describeGunFields(t, {.scopes = {1, 2, 3, 4}});
    player::describeBulletGunFields(t);
    t.op("Reload", &AutomaticGunScriptTarn::Reload);
}
