// GasTankScript: a gas tank that, once hit, burns, flies off spinning and then explodes.
//   - At start: the light goes dark; `randomValue` = a random whole number in [-50, 50).
//   - Each frame while `isHit`: `randomRotationValue` grows by the frame time up to
//     `maxRotationSpeed`; the body is pushed in its own axes by down x moveSpeed x 50 x frame
//     time; the tank turns in its own axes by the Euler angles (randomRotationValue, 0,
//     randomValue x rotationSpeed x frame time); the flame and smoke play and the flame sound
//     rises in pitch by `audioPitchIncrease` per second (started the first time). The first such
//     frame starts the explosion and lights the light (intensity 3).
//   - Every contact plays `impactSound`.
//   - The explosion waits `explosionTimer` (its value when it began: the scene's for a bullet
//     hit, 0.05 when a blast marked the tank), clones `destroyedGasTankPrefab` in the tank's
//     place, runs the area effect (explosion_area.h: radius `explosionRadius`, force
//     `explosionForce` x 50, no upward modifier), clones `explosionPrefab` there with the tank's
//     rotation and removes the tank. A tank explodes once.
// The light, particles and sounds are optional.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"

class GasTankScript : public rf::Component {
  public:
    // The push of the blast is explosionForce x this; so is the burning push per moveSpeed.
    static constexpr float kForceScale = 50;
    // Intensity of the light while the tank burns.
    static constexpr float kBurningLight = 3;

    float randomRotationValue = 0;  // degrees per frame about its own x axis, grows while burning
    float randomValue = 0;          // whole number in [-50, 50), drawn at start
    bool routineStarted = false;    // the explosion has begun
    bool isHit = false;             // the trigger that bullets and blasts set
    rf::ObjectRef explosionPrefab;  // template of the explosion effect
    rf::ObjectRef destroyedGasTankPrefab;  // template of the debris left behind
    float explosionTimer = 0;              // seconds from the first burning frame to the blast
    float rotationSpeed = 0;               // scale of the turn about its own z axis
    float maxRotationSpeed = 0;            // bound of randomRotationValue
    float moveSpeed = 0;                   // scale of the burning push (x 50 x frame time newtons)
    float audioPitchIncrease = 0.5f;       // pitch added to the flame sound per second
    float explosionRadius = 12.5f;         // units, reach of the area effect
    float explosionForce = 4000;           // strength of the area effect (x 50)
    rf::Ref<rf::Light> lightObject;        // dark until the tank burns; optional
    rf::Ref<rf::ParticleSystem> flameParticles;  // played while it burns; optional
    rf::Ref<rf::ParticleSystem> smokeParticles;  // played while it burns; optional
    rf::Ref<rf::AudioSource> flameSound;         // started once, rising in pitch; optional
    rf::Ref<rf::AudioSource> impactSound;        // played on every contact; optional
    bool audioHasPlayed = false;                 // the flame sound has been started

    void onStart() override;
    void onFrame() override;
    void onCollisionEnter(const rf::Collision& collision) override;

    static void describe(rf::TypeBuilder<GasTankScript>& t) {
        t.field("randomRotationValue", &GasTankScript::randomRotationValue);
        t.field("randomValue", &GasTankScript::randomValue);
        t.field("routineStarted", &GasTankScript::routineStarted);
        t.field("isHit", &GasTankScript::isHit);
        t.field("explosionPrefab", &GasTankScript::explosionPrefab);
        t.field("destroyedGasTankPrefab", &GasTankScript::destroyedGasTankPrefab);
        t.field("explosionTimer", &GasTankScript::explosionTimer);
        t.field("rotationSpeed", &GasTankScript::rotationSpeed);
        t.field("maxRotationSpeed", &GasTankScript::maxRotationSpeed);
        t.field("moveSpeed", &GasTankScript::moveSpeed);
        t.field("audioPitchIncrease", &GasTankScript::audioPitchIncrease);
        t.field("explosionRadius", &GasTankScript::explosionRadius);
        t.field("explosionForce", &GasTankScript::explosionForce);
        t.field("lightObject", &GasTankScript::lightObject);
        t.field("flameParticles", &GasTankScript::flameParticles);
        t.field("smokeParticles", &GasTankScript::smokeParticles);
        t.field("flameSound", &GasTankScript::flameSound);
        t.field("impactSound", &GasTankScript::impactSound);
        t.field("audioHasPlayed", &GasTankScript::audioHasPlayed);
    }

  private:
    rf::Task explosion(float wait);
    void burn(float dt);
};
