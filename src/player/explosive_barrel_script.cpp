/*
 * Turns the explode flag into one delayed blast: onFrame watches the flag, and the coroutine does
 * the rest.
 */
#include "player/explosive_barrel_script.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "player/effect_spawn.h"
#include "player/explosion_area.h"

void ExplosiveBarrelScript::onFrame() {
    randomTime = rf::random::range(minTime, maxTime);
    if (explode && !routineStarted) {
        routineStarted = true;
        // Passed by value, since randomTime is drawn anew while the explosion waits.
        startCoroutine(explosion(randomTime));
    }
}

rf::Task ExplosiveBarrelScript::explosion(float wait) {
    co_await rf::waitSeconds(wait);
    const rf::Vec3 centre = transform().position();
    spawnEffect(destroyedBarrelPrefab, centre, transform().rotation());
    // The defaults give 4000 x 50 = 200000.
    explodeArea({centre, explosionRadius, explosionForce * kForceScale, 0, BlastKind::Barrel});
    spawnOnGroundBelow(explosionPrefab, centre, kGroundProbe);
    rf::destroy(object());
}
