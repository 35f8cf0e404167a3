// The listener registers with the installed audio system while it is enabled.
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"

namespace rf {

void AudioListener::onEnable() {
    if (AudioSystem* system = audioSystem()) {
        system_ = system;
        system->addListener(*this);
    }
}

void AudioListener::onDisable() {
    if (system_ != nullptr) {
        system_->removeListener(*this);
        system_ = nullptr;
    }
}

}  // namespace rf
