/*
 * Drives a launched projectile from its first push to its removal. The start step or the first
 * physics step supplies the push, and later physics steps keep the nose on the flight path. The
 * flight ends by contact or by the self-explosion timer; both spawn the effect, go quiet and
 * remove the object after a delay. Timers are coroutines that run side by side, and hasCollided
 * tells the self-explosion that a contact came first.
 */
#include "player/projectile_script.h"

#include "combat/combat_contract.h"
#include "platform/core/engine.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "player/effect_spawn.h"
#include "player/explosion_area.h"
#include "player/target_script.h"

namespace {

// Below this squared speed (m²/s²) the projectile keeps its facing.
constexpr float kMovingSpeedSquared = 1e-8f;

void stop(const rf::Ref<rf::ParticleSystem>& particles) {
    if (rf::ParticleSystem* p = particles.get()) {
        p->stop();
    }
}

}  // namespace

void ProjectileScript::onStart() {
    if (!useConstantForce) {
        if (rf::Rigidbody* body = getComponent<rf::Rigidbody>()) {
            body->addForce(transform().forward() * force);
        }
    }
    // This timer is never cancelled; it runs alongside the removal timers below, and whichever
    // ends first removes the object.
    startCoroutine(destroyAfterSeconds(despawnTime));
}

void ProjectileScript::onPhysicsStep() {
    rf::Rigidbody* body = getComponent<rf::Rigidbody>();
    if (!body) {
        return;
    }
    const rf::Vec3 velocity = body->velocity();
    // A near-zero velocity gives no usable direction. The limit is on the squared speed, so 1e-8
    // means 0.0001 m/s.
    if (rf::dot(velocity, velocity) > kMovingSpeedSquared) {
        transform().setRotation(rf::Quat::lookRotation(velocity));
    }
    // Runs after the turn above, so the push follows the updated facing. The flag keeps later
    // steps from pushing again or starting a second self-explosion.
    if (useConstantForce && !hasStartedExplode) {
        body->addForce(transform().forward() * constantForceSpeed);
        startCoroutine(selfExplosion());
        hasStartedExplode = true;
    }
}

void ProjectileScript::onCollisionEnter(const rf::Collision& collision) {
    hasCollided = true;
    goQuiet();
    startCoroutine(destroyAfterSeconds(destroyDelay));

    const bool touched = collision.contactCount > 0;
    // Without contact points the effect falls back to the projectile's own position and faces back
    // against its flight.
    const rf::Vec3 point = touched ? collision.contacts[0].point : transform().position();
    const rf::Quat facing =
        rf::Quat::lookRotation(touched ? collision.contacts[0].normal : -transform().forward());
    spawnEffect(explosionPrefab, point, facing);
    rf::SceneObject* struck = collision.object.get();
    if (struck && struck->compareTag(combat::tags::kTarget)) {
        TargetScript* target = struck->getComponent<TargetScript>();
        // The isHit check keeps a target that is already down from being knocked down again or
        // getting the second effect.
        if (target && !target->isHit) {
            spawnEffect(explosionPrefab, point, facing);
            target->playDown();
            target->isHit = true;
        }
    }
    // Centred on the projectile, not on the contact point. With the default power of 250 the force
    // is 250 x 50 = 12500.
    explodeArea({transform().position(), radius, power * kPowerScale, kUpwardsModifier,
                 BlastKind::Launched});
}

// Each component is optional here, and the object itself stays alive so that its coroutines can
// still finish.
void ProjectileScript::goQuiet() {
    if (rf::MeshRenderer* mesh = getComponent<rf::MeshRenderer>()) {
        mesh->setEnabled(false);
    }
    if (rf::Rigidbody* body = getComponent<rf::Rigidbody>()) {
        body->isKinematic = true;
    }
    if (rf::BoxCollider* box = getComponent<rf::BoxCollider>()) {
        box->isTrigger = true;
    }
    if (usesParticles) {
        stop(flameParticles);
        stop(smokeParticles);
    }
}

rf::Task ProjectileScript::destroyAfterSeconds(float seconds) {
    co_await rf::waitSeconds(seconds);
    rf::destroy(object());
}

rf::Task ProjectileScript::selfExplosion() {
    co_await rf::waitSeconds(explodeAfter);
    // A contact during the wait has already spawned the effect and started its own removal, so
    // this path must not repeat them.
    if (hasCollided) {
        co_return;
    }
    spawnEffect(explosionPrefab, transform().position(), transform().rotation());
    goQuiet();
    co_await rf::waitSeconds(destroyDelay);
    rf::destroy(object());
}
