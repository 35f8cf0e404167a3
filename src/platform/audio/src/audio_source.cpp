// The source component: a device source while enabled, fed from the public fields.
#include "platform/audio/audio_source.h"

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace rf {

AudioSource::~AudioSource() {
    detach();
}

void AudioSource::play() {
    if (AudioSystem* system = attachToPlay("play")) {
        system->device().play(source_);
    }
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (AudioSystem* system = attachToPlay("play one-shot")) {
        system->device().playOneShot(source_, oneShot.resolve(*system), volumeScale);
    }
}

// Does not attach, unlike play: without a device source nothing of this component can be sounding.
// The same holds for pause and unPause.
void AudioSource::stop() {
    if (system_ != nullptr) {
        system_->device().stop(source_);
    }
}

void AudioSource::pause() {
    if (system_ != nullptr) {
        system_->device().pause(source_);
    }
}

void AudioSource::unPause() {
    if (system_ != nullptr) {
        system_->device().unpause(source_);
    }
}

bool AudioSource::isPlaying() const {
    // During a system-wide pause the device reports the source as paused, so the answer saved at
    // the moment of the hold is given instead.
    if (heldByPause_) {
        return playingWhenHeld_;
    }
    return system_ != nullptr && system_->device().isPlaying(source_);
}

float AudioSource::time() const {
    return system_ != nullptr ? system_->device().time(source_) : 0.0f;
}

int AudioSource::oneShotsPlaying() const {
    return system_ != nullptr ? system_->device().oneShotsPlaying(source_) : 0;
}

void AudioSource::onStart() {
    if (playOnStart) {
        play();
    }
}

void AudioSource::onEnable() {
    attach();
}

void AudioSource::onDisable() {
    detach();
}

void AudioSource::onDestroy() {
    // A source played by a sibling's creation, before its own enable, is attached but not live.
    detach();
}

// Shared gate of play and playOneShot. It attaches if onEnable has not run yet, then pushes the
// fields, so that a clip or volume set just before the call already applies to this sound instead
// of waiting for the next frame.
AudioSystem* AudioSource::attachToPlay(const char* operation) {
    if (!isActiveAndEnabled()) {
        logWarningOnce(std::string("audio: ") + operation + " on the disabled audio source of \"" +
                       name() + "\" does nothing");
        return nullptr;
    }
    AudioSystem* system = attach();
    if (system != nullptr) {
        pushSettings();
    }
    return system;
}

// Does nothing when already attached, so an early play and the later onEnable share one device
// source. Returns nullptr while no audio system is installed; a later call tries again.
AudioSystem* AudioSource::attach() {
    if (system_ == nullptr) {
        AudioSystem* installed = audioSystem();
        if (installed == nullptr) {
            return nullptr;
        }
        // Must be set before settingsFromFields, which resolves the clip through system_.
        system_ = installed;
        // Kept equal to what createSource receives, so the next pushSettings sends only fields
        // changed since.
        pushed_ = settingsFromFields();
        source_ = system_->device().createSource(pushed_);
        system_->addSource(*this);
    }
    return system_;
}

// Runs from the destructor, onDisable and onDestroy; the null check makes every call after the
// first harmless. destroySource also silences what is still playing.
void AudioSource::detach() {
    if (system_ == nullptr) {
        return;
    }
    system_->removeSource(*this);
    system_->device().destroySource(source_);
    system_ = nullptr;
    source_ = {};
}

AudioSourceSettings AudioSource::settingsFromFields() const {
    AudioSourceSettings s;
    s.clip = clip.resolve(*system_);
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    s.mute = mute;
    s.spatial = spatial;
    // Only a spatial source needs its place; the others keep the last one and skip the read.
    s.position = spatial ? transform().position() : pushed_.position;
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    return s;
}

// Sends only the differences, once per frame from the system's render and before each play.
// pushed_ holds raw field values, not the device's clamped ones: a volume of 2 is sent once, then
// compares equal to itself and is not sent again.
void AudioSource::pushSettings() {
    const AudioSourceSettings now = settingsFromFields();
    AudioDevice& device = system_->device();
    if (now.clip != pushed_.clip) {
        device.setClip(source_, now.clip);
    }
    if (now.volume != pushed_.volume) {
        device.setVolume(source_, now.volume);
    }
    if (now.pitch != pushed_.pitch) {
        device.setPitch(source_, now.pitch);
    }
    if (now.loop != pushed_.loop) {
        device.setLoop(source_, now.loop);
    }
    if (now.mute != pushed_.mute) {
        device.setMute(source_, now.mute);
    }
    if (now.spatial != pushed_.spatial) {
        device.setSpatial(source_, now.spatial);
    }
    if (now.position != pushed_.position) {
        device.setPosition(source_, now.position);
    }
    // The two distances travel together because the device limits the maximum by the minimum.
    if (now.minDistance != pushed_.minDistance || now.maxDistance != pushed_.maxDistance) {
        device.setDistanceRange(source_, now.minDistance, now.maxDistance);
    }
    pushed_ = now;
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnStart", &AudioSource::playOnStart)
        .field("mute", &AudioSource::mute)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("ignorePause", &AudioSource::ignorePause);
    // Only the operations without arguments or a result are registered here.
    t.op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("unPause", &AudioSource::unPause);
}

}  // namespace rf
