// DebrisScript: a flying piece of a destroyed prop that clatters when it strikes something hard:
// on a contact whose relative speed is above 50 units per second it plays one of
// `debrisSounds`, chosen at random, on `audioSource` (optional).
#pragma once

#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class DebrisScript : public rf::Component {
  public:
    // Relative speed of a contact above which the piece is heard, units per second.
    static constexpr float kAudibleSpeed = 50;

    std::vector<rf::AudioClipRef> debrisSounds;  // one is picked at random
    rf::Ref<rf::AudioSource> audioSource;        // plays the picked sound; optional

    void onCollisionEnter(const rf::Collision& collision) override;

    static void describe(rf::TypeBuilder<DebrisScript>& t) {
        t.field("debrisSounds", &DebrisScript::debrisSounds);
        t.field("audioSource", &DebrisScript::audioSource);
    }
};
