// PlaySoundScript: a sound that an animator state plays when it begins (a reload click, a
// holster rattle). It sits on the animator's object and watches the animator: whenever the layer
// `layer` enters the state named `state` (after the animation pass, also when the state is
// played again from its start), the audio source of the object gets `soundClip` and plays it.
// Without an animator or an audio source on the object it does nothing.
#pragma once

#include <string>

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class PlaySoundScript : public rf::Component {
  public:
    rf::AudioClipRef soundClip;  // what the state plays as it begins
    std::string state;           // the animator state that carries the sound
    int layer = 0;               // the animator layer of that state, >= 0

    void onLateFrame() override;

    static void describe(rf::TypeBuilder<PlaySoundScript>& t) {
        t.field("soundClip", &PlaySoundScript::soundClip).field("state", &PlaySoundScript::state);
        t.field("layer", &PlaySoundScript::layer);
    }

  private:
    bool wasInState_ = false;
    float lastTime_ = 0;  // normalised time of the state at the last look
};
