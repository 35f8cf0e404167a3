// ProjectileScript: a launched rocket or grenade-launcher shell. The object carries a rigid
// body, a mesh renderer and a box collider.
//   - At start: unless `useConstantForce`, one push along its forward axis of `force`; it is
//     removed `despawnTime` seconds later at the latest.
//   - Each physics step: a moving body turns to face along its velocity. With
//     `useConstantForce`, the first step pushes it along its forward axis by
//     `constantForceSpeed` and starts the self-explosion: after `explodeAfter` seconds without a
//     contact it clones `explosionPrefab` where it is (no area effect), goes quiet (below) and
//     is removed `destroyDelay` seconds later.
//   - On contact: it goes quiet (mesh hidden, body kinematic, collider a trigger volume, flame
//     and smoke stopped when `usesParticles`), is removed `destroyDelay` seconds later, clones
//     `explosionPrefab` at the first contact point facing along the contact normal, and, when it
//     struck a "Target" whose TargetScript is not yet hit, clones `explosionPrefab` a second
//     time there, knocks the target down and marks it hit. Then the area effect (explosion_area.h)
//     around its position: radius `radius`, force `power` x 50, upward modifier 3.
#pragma once

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"
#include "platform/render/particle_system.h"

class ProjectileScript : public rf::Component {
  public:
    // The push of a contact explosion is power x this, with this upward modifier.
    static constexpr float kPowerScale = 50, kUpwardsModifier = 3;

    bool useConstantForce = false;   // push in the first physics step (else once at start)
    float constantForceSpeed = 0;    // newtons of that first-step push
    float explodeAfter = 0;          // seconds to the self-explosion (constant-force only)
    bool hasStartedExplode = false;  // run-time: the first-step push has happened
    bool hasCollided = false;        // run-time: it has struck something
    rf::ObjectRef explosionPrefab;   // template of the explosion effect
    float force = 5000;              // newtons of the push at start
    float despawnTime = 30;          // seconds until it is removed at the latest
    float radius = 50;               // units, reach of the area effect
    float power = 250;               // strength of the area effect (x 50)
    bool usesParticles = false;      // stop the flame and smoke when it goes quiet
    rf::Ref<rf::ParticleSystem> smokeParticles;  // its smoke trail; optional
    rf::Ref<rf::ParticleSystem> flameParticles;  // its exhaust flame; optional
    float destroyDelay = 0;                      // seconds from going quiet to removal

    void onStart() override;
    void onPhysicsStep() override;
    void onCollisionEnter(const rf::Collision& collision) override;

    static void describe(rf::TypeBuilder<ProjectileScript>& t) {
        t.field("useConstantForce", &ProjectileScript::useConstantForce);
        t.field("constantForceSpeed", &ProjectileScript::constantForceSpeed);
        t.field("explodeAfter", &ProjectileScript::explodeAfter);
        t.field("hasStartedExplode", &ProjectileScript::hasStartedExplode);
        t.field("hasCollided", &ProjectileScript::hasCollided);
        t.field("explosionPrefab", &ProjectileScript::explosionPrefab);
        t.field("force", &ProjectileScript::force);
        t.field("despawnTime", &ProjectileScript::despawnTime);
        t.field("radius", &ProjectileScript::radius).field("power", &ProjectileScript::power);
        t.field("usesParticles", &ProjectileScript::usesParticles);
        t.field("smokeParticles", &ProjectileScript::smokeParticles);
        t.field("flameParticles", &ProjectileScript::flameParticles);
        t.field("destroyDelay", &ProjectileScript::destroyDelay);
    }

  private:
    rf::Task destroyAfterSeconds(float seconds);
    rf::Task selfExplosion();
    // Hides the mesh, makes the body kinematic and the box collider a trigger, stops the particles.
    void goQuiet();
};
