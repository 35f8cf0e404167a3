/*
 * Runs a gas tank's burning and its end. Once isHit is set, onFrame calls burn every frame, and
 * the first call starts the explosion coroutine, which destroys the object after its wait. The
 * flags audioHasPlayed and routineStarted keep the one-time steps from repeating.
 */
#include "player/gas_tank_script.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "player/effect_spawn.h"
#include "player/explosion_area.h"

namespace {

// Called on every burning frame, so the isPlaying check keeps a running effect from being started
// again; one that has stopped is started anew.
void keepPlaying(const rf::Ref<rf::ParticleSystem>& particles) {
    if (rf::ParticleSystem* p = particles.get(); p && !p->isPlaying()) {
        p->play();
    }
}

}  // namespace

void GasTankScript::onStart() {
    if (rf::Light* light = lightObject.get()) {
        light->intensity = 0;
    }
    randomValue = static_cast<float>(rf::random::range(-50, 50));
}

void GasTankScript::onFrame() {
    if (isHit) {
        burn(rf::Time::deltaTime());
    }
}

void GasTankScript::burn(float dt) {
    randomRotationValue = std::min(randomRotationValue + dt, maxRotationSpeed);
    if (rf::Rigidbody* body = getComponent<rf::Rigidbody>()) {
        body->addRelativeForce(rf::Vec3::down() * (moveSpeed * kForceScale * dt));
    }
    // The sign of randomValue sets the direction of the turn about z: with 20, a rotationSpeed of
    // 2 and a dt of 0.02 the step is 0.8 degrees.
    transform().rotate({randomRotationValue, 0, randomValue * rotationSpeed * dt}, rf::Space::Self);
    keepPlaying(flameParticles);
    keepPlaying(smokeParticles);
    if (rf::AudioSource* flame = flameSound.get()) {
        flame->pitch += audioPitchIncrease * dt;
        if (!audioHasPlayed) {
            audioHasPlayed = true;
            flame->play();
        }
    }
    if (!routineStarted) {
        routineStarted = true;
        startCoroutine(explosion(explosionTimer));
        if (rf::Light* light = lightObject.get()) {
            light->intensity = kBurningLight;
        }
    }
}

void GasTankScript::onCollisionEnter(const rf::Collision&) {
    if (rf::AudioSource* sound = impactSound.get()) {
        sound->play();
    }
}

rf::Task GasTankScript::explosion(float wait) {
    co_await rf::waitSeconds(wait);
    // Read after the wait because the tank moves while it burns; debris, blast and effect then
    // share this one place.
    const rf::Vec3 centre = transform().position();
    const rf::Quat rotation = transform().rotation();
    spawnEffect(destroyedGasTankPrefab, centre, rotation);
    explodeArea({centre, explosionRadius, explosionForce * kForceScale, 0, BlastKind::GasTank});
    spawnEffect(explosionPrefab, centre, rotation);
    rf::destroy(object());
}
