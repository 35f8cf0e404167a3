// ImpactScript: the effect a bullet leaves where it strikes a surface (sparks, dust, blood). At
// start it plays one clip of `impactSounds`, chosen at random, on `audioSource`, and it removes
// its object `despawnTimer` seconds later. Without sounds or an audio source it stays silent.
#pragma once

#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"

class ImpactScript : public rf::Component {
  public:
    float despawnTimer = 10;                     // seconds until the effect is removed
    std::vector<rf::AudioClipRef> impactSounds;  // one is picked at random
    rf::Ref<rf::AudioSource> audioSource;        // plays the picked sound; optional

    void onStart() override;

    static void describe(rf::TypeBuilder<ImpactScript>& t) {
        t.field("despawnTimer", &ImpactScript::despawnTimer);
        t.field("impactSounds", &ImpactScript::impactSounds);
        t.field("audioSource", &ImpactScript::audioSource);
    }

  private:
    rf::Task despawn();
};
