// CasingScript: a spent cartridge case thrown out of the gun. At creation it pushes its rigid
// body once, in its own axes: a torque of (r1, r2, r3 x frame time) with each r uniform in
// [minimumRotation, maximumRotation], then a force (x, y, z) drawn from the three force ranges.
// At start it takes a uniformly random orientation, removes itself `despawnTime` seconds later
// and, after a random 0.25 to 0.85 s, plays one of `casingSounds` on `audioSource`. Each
// physics step it spins about its own right axis by `speed` x step length degrees.
#pragma once

#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"

class CasingScript : public rf::Component {
  public:
    // Seconds after its creation within which a casing plays its sound.
    static constexpr float kSoundDelayMin = 0.25f, kSoundDelayMax = 0.85f;

    float minimumXForce = 0, maximumXForce = 0;      // newtons along its own right axis
    float minimumYForce = 0, maximumYForce = 0;      // newtons along its own up axis
    float minimumZForce = 0, maximumZForce = 0;      // newtons along its own forward axis
    float minimumRotation = 0, maximumRotation = 0;  // newton metres, range of each torque axis
    float despawnTime = 0;                           // seconds until the casing is removed
    std::vector<rf::AudioClipRef> casingSounds;      // one is picked at random
    rf::Ref<rf::AudioSource> audioSource;            // plays the picked sound; optional
    float speed = 2500;                              // spin, degrees per second

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

    static void describe(rf::TypeBuilder<CasingScript>& t) {
        t.field("minimumXForce", &CasingScript::minimumXForce);
        t.field("maximumXForce", &CasingScript::maximumXForce);
        t.field("minimumYForce", &CasingScript::minimumYForce);
        t.field("maximumYForce", &CasingScript::maximumYForce);
        t.field("minimumZForce", &CasingScript::minimumZForce);
        t.field("maximumZForce", &CasingScript::maximumZForce);
        t.field("minimumRotation", &CasingScript::minimumRotation);
        t.field("maximumRotation", &CasingScript::maximumRotation);
        t.field("despawnTime", &CasingScript::despawnTime);
        t.field("casingSounds", &CasingScript::casingSounds);
        t.field("audioSource", &CasingScript::audioSource).field("speed", &CasingScript::speed);
    }

  private:
    rf::Task despawn();
    rf::Task playSoundLater();
};
