/*
 * Starts the removal timer, the light flash and the sound together; each runs on its own, so a
 * missing light or audio source does not hold up the others.
 */
#include "player/explosion_script.h"

#include "platform/core/engine.h"
#include "player/random_pick.h"

void ExplosionScript::onStart() {
    startCoroutine(despawn());
    startCoroutine(flash());
    if (rf::AudioSource* source = audioSource.get()) {
        playRandomClip(*source, explosionSounds);
    }
}

rf::Task ExplosionScript::despawn() {
    co_await rf::waitSeconds(despawnTime);
    rf::destroy(object());
}

rf::Task ExplosionScript::flash() {
    if (!lightFlash) {
        co_return;
    }
    lightFlash->setEnabled(true);
    co_await rf::waitSeconds(lightDuration);
    // Looked up again because the light may have gone during the wait.
    if (rf::Light* light = lightFlash.get()) {
        light->setEnabled(false);
    }
}
