/*
 * Adds the two audio component types to the global type registry under the names "AudioSource" and
 * "AudioListener".
 */
#include "platform/audio/audio_registration.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/type_registry.h"

namespace rf {

void registerAudioTypes() {
    TypeRegistry& registry = TypeRegistry::global();
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
}

}  // namespace rf
