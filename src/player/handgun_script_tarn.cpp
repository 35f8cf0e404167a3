#include "player/handgun_script_tarn.h"

#include "platform/core/random.h"
#include "player/gun_fields.h"

namespace {
constexpr int kHandgunScopes[] = {2, 3};
}

HandgunScriptTarn::HandgunScriptTarn() {
    scope2TextureSize = 0.01f;
    scope2AimFOV = 25;
    scope3TextureSize = 0.025f;
    scope3AimFOV = 20;
}

std::span<const int> HandgunScriptTarn::scopeSlots() const {
    return kHandgunScopes;
}

void HandgunScriptTarn::ammunitionStep() {
    magazineCheckWithText();
    if (outOfAmmo) {
        anim->setBool("Out Of Ammo Slider", true);
        anim->setLayerWeight(1, 1);
        if (autoReload && !isReloading) {
            startCoroutine(AutoReload());
        }
    } else {
        anim->setLayerWeight(1, 0);
    }
}

void HandgunScriptTarn::fireStep() {
    ShootButton& button = *shootbtn;
    if (!(button.Clicked && fireConditionsHold())) {
        return;
    }
    --currentAmmo;
    playShotSound(silencer ? SoundClips.silencerShootSound : SoundClips.shootSound);
    playState("Fire");
    if (!silencer) {
        emitMuzzleParticle();
    }
    startCoroutine(MuzzleFlashLight());
    if (isAiming) {
        playAimFireStates();
        if (randomMuzzleflash) {
            randomFlash();
        } else if (!silencer) {
            emitMuzzleParticle();
        }
    } else {
        playState("Fire");
        if (!silencer) {
            emitMuzzleParticle();
        }
        if (enableSparks) {
            sparkParticles->emit(rf::random::range(1, 6));
        }
    }
    fireBullet(Prefabs.bulletPrefab, Spawnpoints.bulletSpawnPoint);
    cloneAt(Prefabs.casingPrefab, Spawnpoints.casingSpawnPoint);
    button.Clicked = false;
}

void HandgunScriptTarn::Reload() {
    refillWithAnimation();
    startSliderBack();
}

void HandgunScriptTarn::startSliderBack() {
    if (!hasStartedSliderBack) {
        startCoroutine(HandgunSliderBackDelay());
    }
}

rf::Task HandgunScriptTarn::AutoReload() {
    startSliderBack();
    return AutoReloadOutOfAmmo();
}

rf::Task HandgunScriptTarn::HandgunSliderBackDelay() {
    hasStartedSliderBack = true;
    co_await rf::waitSeconds(sliderBackTimer);
    anim->setBool("Out Of Ammo Slider", false);
    anim->setLayerWeight(1, 0);
    hasStartedSliderBack = false;
}

void HandgunScriptTarn::describe(rf::TypeBuilder<HandgunScriptTarn>& t) {
    player::describeGunFields(t, {.scopes = {2, 3}, .fireRate = false});
    player::describeBulletGunFields(t);
    t.field("sliderBackTimer", &HandgunScriptTarn::sliderBackTimer);
    t.field("hasStartedSliderBack", &HandgunScriptTarn::hasStartedSliderBack);
    t.op("Reload", &HandgunScriptTarn::Reload);
}
