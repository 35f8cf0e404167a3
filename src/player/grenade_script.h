// GrenadeScript: a thrown hand grenade. At creation it draws its `throwForce` uniformly from
// [minimumForce, maximumForce] and gets a spin torque about its own x axis of a random whole
// number of newton metres in [500, 1500); at start its rigid body is pushed along its forward
// axis by `throwForce` and the fuse starts. Every contact plays `impactSound`. When the fuse
// has burnt for `grenadeTimer` seconds a ray goes 50 units straight down: on a hit
// `explosionPrefab` is cloned there with its forward axis along the surface normal (with no
// ground within 50 units nothing is seen). Then the area effect (explosion_area.h) around the
// grenade: radius `radius`, force `power` x 5, upward modifier 3; and the grenade is removed.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"

class GrenadeScript : public rf::Component {
  public:
    // The push of the blast is power x this, with this upward modifier.
    static constexpr float kPowerScale = 5, kUpwardsModifier = 3;
    // Length of the ray that looks for the ground under the grenade, units.
    static constexpr float kGroundProbe = 50;

    float grenadeTimer = 5;                // seconds of fuse
    rf::ObjectRef explosionPrefab;         // template of the explosion effect
    float radius = 25;                     // units, reach of the area effect
    float power = 350;                     // strength of the area effect (x 5)
    float minimumForce = 1500;             // newtons, weakest throw
    float maximumForce = 2500;             // newtons, strongest throw
    float throwForce = 0;                  // newtons, drawn at creation
    rf::Ref<rf::AudioSource> impactSound;  // played on every contact; optional

    void onCreate() override;
    void onStart() override;
    void onCollisionEnter(const rf::Collision& collision) override;

    static void describe(rf::TypeBuilder<GrenadeScript>& t) {
        t.field("grenadeTimer", &GrenadeScript::grenadeTimer);
        t.field("explosionPrefab", &GrenadeScript::explosionPrefab);
        t.field("radius", &GrenadeScript::radius).field("power", &GrenadeScript::power);
        t.field("minimumForce", &GrenadeScript::minimumForce);
        t.field("maximumForce", &GrenadeScript::maximumForce);
        t.field("throwForce", &GrenadeScript::throwForce);
        t.field("impactSound", &GrenadeScript::impactSound);
    }

  private:
    rf::Task fuse();
};
