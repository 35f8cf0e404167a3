// ExplosionScript: the sight and sound of an explosion, cloned by the explosives where they go
// off. At start it switches `lightFlash` on for `lightDuration` seconds (a wait shorter than a
// frame keeps it on for exactly one rendered frame), plays one clip of `explosionSounds`, chosen
// at random, on `audioSource`, and removes its object `despawnTime` seconds later. The light and
// the audio source are optional.
#pragma once

#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"
#include "platform/render/light.h"

class ExplosionScript : public rf::Component {
  public:
    float despawnTime = 10;                         // seconds until the effect is removed
    float lightDuration = 0.02f;                    // seconds the flash light stays on
    rf::Ref<rf::Light> lightFlash;                  // the flash; optional
    std::vector<rf::AudioClipRef> explosionSounds;  // one is picked at random
    rf::Ref<rf::AudioSource> audioSource;           // plays the picked sound; optional

    void onStart() override;

    static void describe(rf::TypeBuilder<ExplosionScript>& t) {
        t.field("despawnTime", &ExplosionScript::despawnTime);
        t.field("lightDuration", &ExplosionScript::lightDuration);
        t.field("lightFlash", &ExplosionScript::lightFlash);
        t.field("explosionSounds", &ExplosionScript::explosionSounds);
        t.field("audioSource", &ExplosionScript::audioSource);
    }

  private:
    rf::Task despawn();
    rf::Task flash();
};
