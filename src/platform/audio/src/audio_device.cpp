// Opening the device, the listener and loopback rendering.
#include <string>

#include "audio_device_state.h"
#include "platform/core/log.h"

namespace rf {
namespace {

// Opens the output that carries the sound and forwards listener and loopback calls to it. A
// requested backend that yields no output falls through to the silent one, so the state holds an
// output from construction on. Listener position, rotation and volume are kept in the state
// because the output takes them in one call, and each setter resends the values it does not
// change.
std::unique_ptr<AudioOutput> openOutput(const AudioDeviceOptions& options, int channelCount) {
    std::unique_ptr<AudioOutput> output;
    if (options.backend == AudioBackend::Device) {
        output = openDeviceOutput(channelCount);
    } else if (options.backend == AudioBackend::Loopback) {
        // An out-of-range rate is adjusted without a log line: 4000 becomes 8000.
        output = openLoopbackOutput(channelCount, clamp(options.loopbackSampleRate, 8000, 192000));
    }
    return output != nullptr ? std::move(output) : makeSilentOutput(channelCount);
}

}  // namespace

const char* audioBackendName(AudioBackend backend) {
    switch (backend) {
        case AudioBackend::Device:
            return "device";
        case AudioBackend::Loopback:
            return "loopback";
        case AudioBackend::Silent:
            return "silent";
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return "silent";
}

AudioDevice::AudioDevice(const AudioDeviceOptions& options) : state_(std::make_unique<State>()) {
    // A request for 0 becomes 1 and one for 300 becomes 256, each with a warning.
    const int wanted = clamp(options.channelCount, 1, kMaxAudioChannels);
    if (wanted != options.channelCount) {
        logWarning("audio: channel count " + std::to_string(options.channelCount) +
                   " is outside 1.." + std::to_string(kMaxAudioChannels) + "; using " +
                   std::to_string(wanted));
    }
    state_->output = openOutput(options, wanted);
    // Sized from the opened output's own count rather than the wanted one, so this must follow
    // openOutput().
    state_->channels.resize(size_t(state_->output->channelCount()));
}

AudioDevice::~AudioDevice() = default;

AudioBackend AudioDevice::backend() const {
    return state_->output->backend();
}

int AudioDevice::channelCount() const {
    return int(state_->channels.size());
}

void AudioDevice::setListenerPose(Vec3 position, Quat rotation) {
    state_->listenerPosition = position;
    // Stored normalized, so a later volume change resends the same rotation.
    state_->listenerRotation = rotation.normalized();
    state_->output->setListener(position, state_->listenerRotation, state_->listenerVolume);
}

void AudioDevice::setListenerVolume(float volume) {
    // 1.5 becomes 1, and NaN becomes 0, which is silence.
    state_->listenerVolume = clampFinite(volume, 0.0f, 1.0f);
    state_->output->setListener(state_->listenerPosition, state_->listenerRotation,
                                state_->listenerVolume);
}

float AudioDevice::listenerVolume() const {
    return state_->listenerVolume;
}

bool AudioDevice::renderLoopback(std::span<float> interleavedStereo) {
    return state_->output->render(interleavedStereo);
}

int AudioDevice::loopbackSampleRate() const {
    return state_->output->sampleRate();
}

}  // namespace rf
