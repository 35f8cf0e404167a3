// VexBloodSplatter: sprays blood onto nearby surfaces when a body is hit. Splat() casts
// splatNumber rays from a point above and behind the splatter (its child "rayDir"), each towards
// a jittered point below and ahead ("rayTarget"), along the splat mask (ground and walls),
// skipping trigger volumes, and where one meets a surface that is neither a "Player" nor an
// "Enemy" it leaves a particle of the system under it there, facing out of the surface. The body
// turns the splatter towards the hit before splatting, so blood lands behind the wound.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/particle_system.h"

namespace enemies {

class VexBloodSplatter : public rf::Component {
  public:
    // Length of each splat ray.
    static constexpr float kRayLength = 10;

    rf::ObjectRef rayDir;
    rf::ObjectRef rayTarget;
    float directionRandom = 5;
    rf::Vec3 finalOrientation;
    int32_t splatNumber = 5;
    rf::Ref<rf::ParticleSystem> particles;

    void onStart() override;
    void RandomRotation();
    void Splat();

    static void describe(rf::TypeBuilder<VexBloodSplatter>& t) {
        t.field("rayDir", &VexBloodSplatter::rayDir);
        t.field("rayTarget", &VexBloodSplatter::rayTarget);
        t.field("directionRandom", &VexBloodSplatter::directionRandom);
        t.field("finalOrientation", &VexBloodSplatter::finalOrientation);
        t.field("splatNumber", &VexBloodSplatter::splatNumber);
        t.field("particles", &VexBloodSplatter::particles);
        t.op("Splat", &VexBloodSplatter::Splat);
    }
};

}  // namespace enemies
