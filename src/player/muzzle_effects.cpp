/*
 * Plays a shot's sound, then its animation, particles, sparks and light in one of two patterns
 * that share the aiming branch. drawRandomFlash() runs each frame before the trigger is read, so a
 * shot uses the draw of its own frame. The light is a coroutine on the gun and goes out after
 * shot() has returned.
 */
#include "player/muzzle_effects.h"

#include "platform/core/random.h"
#include "player/player_gun.h"

namespace player {

void MuzzleEffects::darken() {
    gun_.muzzleflashLight->setEnabled(false);
}

void MuzzleEffects::loadShotSound() {
    gun_.shootAudioSource->clip = gun_.SoundClips.shootSound;
}

void MuzzleEffects::drawRandomFlash() {
    if (gun_.randomMuzzleflash) {
        gun_.randomMuzzleflashValue = rf::random::range(gun_.minRandomValue, gun_.maxRandomValue);
    }
}

void MuzzleEffects::shot() {
    const GunDescription::Muzzle& d = gun_.description.muzzle;
    // This picks the sound alone; the particle checks below look at gun_.silencer without asking
    // for a model.
    const bool silenced =
        gun_.silencer && (!d.silencerNeedsModel || gun_.attachments.silencerRenderer);
    rf::AudioSource& source = *gun_.shootAudioSource;
    source.clip = silenced ? gun_.SoundClips.silencerShootSound : gun_.SoundClips.shootSound;
    source.play();
    if (d.pattern == FlashPattern::PerShot) {
        perShot();
    } else {
        flashFirst();
    }
}

void MuzzleEffects::perShot() {
    if (gun_.isAiming) {
        aimingShot();
        return;
    }
    gun_.playState("Fire");
    if (gun_.randomMuzzleflash) {
        randomFlash();
    } else {
        plainFlash();
    }
}

// An unsilenced shot from the hip emits two particles, one before the light starts and one after;
// so does an aimed shot without randomMuzzleflash. The light comes on with a silencer too.
void MuzzleEffects::flashFirst() {
    gun_.playState("Fire");
    if (!gun_.silencer) {
        emitParticle();
    }
    gun_.startCoroutine(MuzzleFlashLight());
    if (gun_.isAiming) {
        aimingShot();
        return;
    }
    gun_.playState("Fire");
    if (!gun_.silencer) {
        emitParticle();
    }
    if (gun_.enableSparks) {
        // The upper end is excluded, so 1 to 5 sparks; minSparkEmission and maxSparkEmission count
        // only in randomFlash().
        gun_.sparkParticles->emit(rf::random::range(1, 6));
    }
}

void MuzzleEffects::aimingShot() {
    gun_.sights.playAimFire();
    if (gun_.randomMuzzleflash) {
        randomFlash();
    } else if (!gun_.silencer) {
        emitParticle();
    }
}

void MuzzleEffects::emitParticle() {
    gun_.muzzleParticles->emit(1);
}

void MuzzleEffects::randomFlash() {
    // With the default range the draw is 1, 2, 3 or 4, and only 1 goes on. The sparks then need
    // just enableSparks, while plainFlash() also wants enableMuzzleflash and no silencer.
    if (gun_.randomMuzzleflashValue != 1) {
        return;
    }
    if (gun_.enableSparks) {
        gun_.sparkParticles->emit(rf::random::range(gun_.minSparkEmission, gun_.maxSparkEmission));
    }
    plainFlash();
}

void MuzzleEffects::plainFlash() {
    if (gun_.enableMuzzleflash && !gun_.silencer) {
        emitParticle();
        gun_.startCoroutine(MuzzleFlashLight());
    }
}

rf::Task MuzzleEffects::MuzzleFlashLight() {
    gun_.muzzleflashLight->setEnabled(true);
    co_await rf::waitSeconds(gun_.lightDuration);
    gun_.muzzleflashLight->setEnabled(false);
}

}  // namespace player
