#include "player/launcher_script_tarn.h"

#include "platform/core/random.h"
#include "player/gun_fields.h"

namespace player {

Launcher::Launcher() {
    ammo = 1;
    enableMuzzleflash = false;
    enableSparks = false;
}

void Launcher::readAnimatorState() {
    isReloading = anim->currentStateIs(0, "Reload");
    isInspecting = anim->currentStateIs(0, "Inspect");
}

void Launcher::ammunitionStep() {
    if (currentAmmo <= 0 && !outOfAmmo) {
        outOfAmmo = true;
        startCoroutine(AutoReload());
        ranDry();
    }
}

void Launcher::fireStep() {
    if (!(primaryPressed() && fireConditionsHold())) {
        return;
    }
    --currentAmmo;
    playShotSound(SoundClips.shootSound);
    playState("Fire");
    emitMuzzleParticle();
    startCoroutine(MuzzleFlashLight());
    if (isAiming) {
        playAimFireStates();
        if (randomMuzzleflash) {
            randomFlash();
        } else {
            emitMuzzleParticle();
        }
    } else {
        playState("Fire");
        emitMuzzleParticle();
        if (enableSparks) {
            sparkParticles->emit(rf::random::range(1, 6));
        }
    }
    cloneAt(projectileTemplate(), projectileSpawnPoint());
}

void Launcher::playAimFireStates() {
    playState("Aim Fire");
}

rf::Task Launcher::AutoReload() {
    co_await rf::waitSeconds(autoReloadDelay);
    if (outOfAmmo) {
        playState("Reload");
        playOnMain(SoundClips.reloadSound);
    }
    currentAmmo = ammo;
    outOfAmmo = false;
}

}  // namespace player

namespace {

// What both launchers register: no silencer, rate, automatic-reload switch, bullet speed,
// cartridge or fire button.
player::GunFieldSet launcherFields(std::initializer_list<int> scopes, bool sights) {
    return {.scopes = scopes,
            .ironSights = sights,
            .silencer = false,
            .attachments = sights,
            .fireRate = false,
            .autoReload = false,
            .bulletForce = false,
            .bulletInMag = false,
            .shootButton = false,
            .muzzle = player::MuzzleSpelling::Capitalised};
}

}  // namespace

void GrenadeLauncherScriptTarn::describe(rf::TypeBuilder<GrenadeLauncherScriptTarn>& t) {
    player::describeGunFields(t, launcherFields({1, 2, 3, 4}, true));
    t.field("Prefabs", &GrenadeLauncherScriptTarn::Prefabs);
    t.field("Spawnpoints", &GrenadeLauncherScriptTarn::Spawnpoints);
}

void RocketLauncherScriptTarn::aimStep() {
    aimWithOneZoom(aimFov);
}

void RocketLauncherScriptTarn::ranDry() {
    startCoroutine(ShowProjectileDelay());
}

rf::Task RocketLauncherScriptTarn::ShowProjectileDelay() {
    projectileRenderer->setEnabled(false);
    co_await rf::waitSeconds(showProjectileDelay);
    projectileRenderer->setEnabled(true);
}

void RocketLauncherScriptTarn::describe(rf::TypeBuilder<RocketLauncherScriptTarn>& t) {
    player::describeGunFields(t, launcherFields({}, false));
    t.field("Prefabs", &RocketLauncherScriptTarn::Prefabs);
    t.field("Spawnpoints", &RocketLauncherScriptTarn::Spawnpoints);
    t.field("aimFov", &RocketLauncherScriptTarn::aimFov);
    t.field("projectileRenderer", &RocketLauncherScriptTarn::projectileRenderer);
    t.field("showProjectileDelay", &RocketLauncherScriptTarn::showProjectileDelay);
}
