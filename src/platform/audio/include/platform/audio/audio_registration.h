// Registers the audio components with the type registry, so scene data can name them:
// "AudioSource" and "AudioListener". Call once at start-up, before any scene loads.
#pragma once

namespace rf {

void registerAudioTypes();

}  // namespace rf
