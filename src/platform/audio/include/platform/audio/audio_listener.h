// AudioListener: the ears of the scene, usually on the main camera. Its object's world position
// and rotation (forward +Z, up +Y) place spatial sounds. One listener is heard at a time: the
// enabled one that was enabled last (AudioSystem::activeListener()). Enabling a second one logs a
// warning (once), since a scene means to have exactly one; disabling the heard one hands over to
// the one enabled before it.
#pragma once

#include "platform/core/component.h"

namespace rf {

class AudioSystem;

class AudioListener : public Component {
  public:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class AudioSystem;
    // The system this listener is registered with; it clears this when it goes away.
    AudioSystem* system_ = nullptr;
};

}  // namespace rf
