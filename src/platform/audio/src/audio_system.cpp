// The audio system: sound names to clips, the component registries and the per-frame push.
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace rf {
namespace {

// Incremented before use, so the first system gets id 1 and a replacement gets a different id from
// its predecessor.
uint32_t gSystemsMade = 0;
// Lives outside the system, so a volume set before one exists, or under an earlier one, reaches
// the next through its constructor.
float gListenerVolume = 1.0f;

}  // namespace

AudioSystem* audioSystem() {
    return Engine::exists() ? Engine::get().system<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(const AudioDeviceOptions& options, std::filesystem::path soundsDirectory)
    : device_(options), soundsDirectory_(std::move(soundsDirectory)), instanceId_(++gSystemsMade) {
    device_.setListenerVolume(gListenerVolume);
}

// Components may outlive the system. Clearing their pointers turns their later detach into a no-op
// instead of a call into a destroyed device.
AudioSystem::~AudioSystem() {
    for (AudioSource* source : sources_) {
        source->system_ = nullptr;
        source->source_ = {};
        source->registryIndex_ = -1;
    }
    for (AudioListener* listener : listeners_) {
        listener->system_ = nullptr;
    }
    if (Engine::exists()) {
        Engine::get().removeSystem(*this);
    }
}

// Whatever the first request yields is remembered, so each name is loaded and reported at most
// once per system. "door" becomes door.wav in the sounds directory.
AudioClipId AudioSystem::clip(std::string_view soundName) {
    if (soundName.empty()) {
        return {};
    }
    if (const auto found = clipsByName_.find(soundName); found != clipsByName_.end()) {
        return found->second;
    }
    AudioClipId clip;
    // Checked before the name becomes part of a path. A bad name gets a clip without samples.
    if (isValidSoundName(soundName)) {
        clip = device_.loadClip((soundsDirectory_ / (std::string(soundName) + ".wav")).string());
    } else {
        logWarningOnce("audio: \"" + std::string(soundName) + "\" is not a sound name (" +
                       kSoundNameRule + "); it plays as silence");
        clip = device_.createClip(soundName, {}, 1, 1);
    }
    clipsByName_.emplace(std::string(soundName), clip);
    return clip;
}

AudioListener* AudioSystem::activeListener() const {
    return listeners_.empty() ? nullptr : listeners_.back();
}

float AudioSystem::listenerVolume() {
    return gListenerVolume;
}

void AudioSystem::setListenerVolume(float volume) {
    // std::clamp would pass a NaN through, because every comparison with it is false.
    if (std::isnan(volume)) {
        logWarningOnce("audio: a listener volume that is not a number was ignored");
        return;
    }
    gListenerVolume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* system = audioSystem()) {
        system->device_.setListenerVolume(gListenerVolume);
    }
}

// Only a change of state acts. On resuming, heldByPause_ decides rather than ignorePause, so a
// source whose flag changed during the pause is still released.
void AudioSystem::setPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    for (AudioSource* source : sources_) {
        if (paused) {
            holdForPause(*source);
        } else if (source->heldByPause_) {
            source->heldByPause_ = false;
            device_.unpause(source->source_);
        }
    }
}

// Called once when the pause begins and again each paused frame, which also catches sounds started
// meanwhile.
void AudioSystem::holdForPause(AudioSource& source) {
    if (source.ignorePause) {
        return;
    }
    const bool playing = device_.isPlaying(source.source_);
    if (!source.heldByPause_) {
        if (!playing && device_.oneShotsPlaying(source.source_) == 0) {
            return;  // nothing sounds: nothing to hold or to resume later
        }
        source.heldByPause_ = true;
        // Read before device_.pause, after which the device would report false;
        // AudioSource::isPlaying answers with it.
        source.playingWhenHeld_ = playing;
        device_.pause(source.source_);
    } else if (playing || device_.oneShotsPlaying(source.source_) > 0) {
        device_.pause(source.source_);  // started again by game code during the pause
    }
}

// The order matters: fields go first, then sounds started during a pause are held before update
// can advance them. update runs during a pause too, so sources with ignorePause keep going, on
// unscaled time.
void AudioSystem::render() {
    for (AudioSource* source : sources_) {
        source->pushSettings();
        if (paused_) {
            holdForPause(*source);
        }
    }
    pushListenerPose();
    if (device_.listenerVolume() != gListenerVolume) {
        device_.setListenerVolume(gListenerVolume);
    }
    device_.update(Time::unscaledDeltaTime());
}

void AudioSystem::addSource(AudioSource& source) {
    source.registryIndex_ = int(sources_.size());
    sources_.push_back(&source);
}

// Removes in constant time by moving the last entry into the gap. With A, B, C, removing A leaves
// C, B and gives C index 0. The source's own index is cleared last because it may itself be the
// last entry.
void AudioSystem::removeSource(AudioSource& source) {
    const size_t index = size_t(source.registryIndex_);
    AudioSource* last = sources_.back();
    sources_[index] = last;
    last->registryIndex_ = int(index);
    sources_.pop_back();
    source.registryIndex_ = -1;
    source.heldByPause_ = false;
}

void AudioSystem::addListener(AudioListener& listener) {
    listeners_.push_back(&listener);
    if (listeners_.size() > 1) {
        logWarningOnce(
            "audio: more than one audio listener is enabled; the one enabled last is heard");
    }
}

// Erasing in order keeps the remaining listeners sorted by enabling, so the one enabled before
// takes over when the last goes.
void AudioSystem::removeListener(AudioListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

// Without a listener the device keeps the last pose. The device is called only when the pose
// changed.
void AudioSystem::pushListenerPose() {
    const AudioListener* listener = activeListener();
    if (listener == nullptr) {
        return;
    }
    const Vec3 position = listener->transform().position();
    const Quat rotation = listener->transform().rotation();
    if (position != listenerPosition_ || rotation != listenerRotation_) {
        listenerPosition_ = position;
        listenerRotation_ = rotation;
        device_.setListenerPose(position, rotation);
    }
}

}  // namespace rf
