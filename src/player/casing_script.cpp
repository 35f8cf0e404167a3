/*
 * Throws a casing on creation, then turns it, spins it, sounds it and removes it. Two independent
 * coroutines time the sound and the removal, so a despawnTime shorter than the sound delay leaves
 * the casing silent.
 */
#include "player/casing_script.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "player/random_pick.h"

void CasingScript::onCreate() {
    rf::Rigidbody* body = getComponent<rf::Rigidbody>();
    if (!body) {
        return;
    }
    using rf::random::range;
    // Braced lists evaluate left to right: the draws come in the order r1, r2, r3, x, y, z.
    body->addRelativeTorque({range(minimumRotation, maximumRotation),
                             range(minimumRotation, maximumRotation),
                             range(minimumRotation, maximumRotation) * rf::Time::deltaTime()});
    body->addRelativeForce({range(minimumXForce, maximumXForce),
                            range(minimumYForce, maximumYForce),
                            range(minimumZForce, maximumZForce)});
}

void CasingScript::onStart() {
    startCoroutine(despawn());
    // The throw was already given in onCreate along the axes the casing had then, so this random
    // turn changes its look and not its launch direction.
    transform().setRotation(rf::random::rotationUniform());
    startCoroutine(playSoundLater());
}

void CasingScript::onPhysicsStep() {
    rf::Transform& t = transform();
    // With speed 2500 and a step of 0.02 s this turns the casing by 50 degrees.
    t.rotateAround(t.position(), t.right(), speed * rf::Time::deltaTime());
}

rf::Task CasingScript::despawn() {
    co_await rf::waitSeconds(despawnTime);
    rf::destroy(object());
}

rf::Task CasingScript::playSoundLater() {
    co_await rf::waitSeconds(rf::random::range(kSoundDelayMin, kSoundDelayMax));
    if (rf::AudioSource* source = audioSource.get()) {
        playRandomClip(*source, casingSounds);
    }
}
