/*
 * Takes a grenade from its throw to its blast. onCreate draws throwForce, so it must run before
 * onStart, which applies it and starts the fuse coroutine; fuse ends by destroying the object.
 */
#include "player/grenade_script.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"
#include "player/effect_spawn.h"
#include "player/explosion_area.h"

void GrenadeScript::onCreate() {
    throwForce = rf::random::range(minimumForce, maximumForce);
    if (rf::Rigidbody* body = getComponent<rf::Rigidbody>()) {
        body->addRelativeTorque({static_cast<float>(rf::random::range(500, 1500)), 0, 0});
    }
}

void GrenadeScript::onStart() {
    if (rf::Rigidbody* body = getComponent<rf::Rigidbody>()) {
        body->addForce(transform().forward() * throwForce);
    }
    startCoroutine(fuse());
}

void GrenadeScript::onCollisionEnter(const rf::Collision&) {
    if (rf::AudioSource* sound = impactSound.get()) {
        sound->play();
    }
}

rf::Task GrenadeScript::fuse() {
    co_await rf::waitSeconds(grenadeTimer);
    const rf::Vec3 centre = transform().position();
    // Only the visible effect drops to the ground; the blast stays centred on the grenade, even in
    // the air. With the default power of 350 its force is 1750.
    spawnOnGroundBelow(explosionPrefab, centre, kGroundProbe);
    explodeArea({centre, radius, power * kPowerScale, kUpwardsModifier, BlastKind::Launched});
    rf::destroy(object());
}
