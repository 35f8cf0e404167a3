/*
 * Starts the removal timer before it looks for an audio source, so an effect without sound is
 * removed just the same.
 */
#include "player/impact_script.h"

#include "platform/core/engine.h"
#include "player/random_pick.h"

void ImpactScript::onStart() {
    startCoroutine(despawn());
    if (rf::AudioSource* source = audioSource.get()) {
        playRandomClip(*source, impactSounds);
    }
}

rf::Task ImpactScript::despawn() {
    co_await rf::waitSeconds(despawnTimer);
    rf::destroy(object());
}
