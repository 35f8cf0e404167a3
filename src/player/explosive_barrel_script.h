// ExplosiveBarrelScript: a barrel that explodes shortly after a bullet or a blast reaches it.
// Each frame it draws `randomTime` uniformly from [minTime, maxTime]; the first frame it finds
// `explode` set it starts its explosion, which waits that frame's `randomTime`, clones
// `destroyedBarrelPrefab` in the barrel's place, runs the area effect (explosion_area.h) around
// it (radius `explosionRadius`, force `explosionForce` x 50, no upward modifier), clones
// `explosionPrefab` where a ray 50 units straight down meets the ground (forward axis along the
// normal) and removes the barrel. A barrel explodes once, however often it is marked; a barrel
// reached by another's blast goes off in a later frame, so chains go off 0.05 to 0.25 s apart.
#pragma once

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"

class ExplosiveBarrelScript : public rf::Component {
  public:
    // The push of the blast is explosionForce x this.
    static constexpr float kForceScale = 50;
    // Length of the ray that looks for the ground under the barrel, units.
    static constexpr float kGroundProbe = 50;

    float randomTime = 0;                 // seconds the explosion would wait if it began this frame
    bool routineStarted = false;          // the explosion has begun
    bool explode = false;                 // the trigger that bullets and blasts set
    rf::ObjectRef explosionPrefab;        // template of the explosion effect
    rf::ObjectRef destroyedBarrelPrefab;  // template of the debris left behind
    float minTime = 0.05f;                // seconds, shortest wait before the blast
    float maxTime = 0.25f;                // seconds, longest wait
    float explosionRadius = 12.5f;        // units, reach of the area effect
    float explosionForce = 4000;          // strength of the area effect (x 50)

    void onFrame() override;

    static void describe(rf::TypeBuilder<ExplosiveBarrelScript>& t) {
        t.field("randomTime", &ExplosiveBarrelScript::randomTime);
        t.field("routineStarted", &ExplosiveBarrelScript::routineStarted);
        t.field("explode", &ExplosiveBarrelScript::explode);
        t.field("explosionPrefab", &ExplosiveBarrelScript::explosionPrefab);
        t.field("destroyedBarrelPrefab", &ExplosiveBarrelScript::destroyedBarrelPrefab);
        t.field("minTime", &ExplosiveBarrelScript::minTime);
        t.field("maxTime", &ExplosiveBarrelScript::maxTime);
        t.field("explosionRadius", &ExplosiveBarrelScript::explosionRadius);
        t.field("explosionForce", &ExplosiveBarrelScript::explosionForce);
    }

  private:
    rf::Task explosion(float wait);
};
