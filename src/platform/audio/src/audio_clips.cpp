// Clips: WAV files cached by path, and clips made from samples in memory.
#include <string>

#include "audio_device_state.h"
#include "platform/audio/wav_file.h"
#include "platform/core/log.h"

namespace rf {
namespace {

// Builds the device's clip table, which loadClip() reaches through a path cache and createClip()
// through an argument check. Both end in addClip(), which takes the id from the table size after
// the push, so the first clip gets 1 and 0 stays free for none. A clip without samples still gets
// a record and a valid id, with buffer 0 and length 0.
AudioClipId addClip(AudioDevice::State& state, std::string name, std::span<const int16_t> samples,
                    int channels, int sampleRate) {
    ClipRecord clip;
    clip.name = std::move(name);
    // A failed load can arrive here with 0 channels and rate 0; having no samples, it skips both
    // divisions.
    if (!samples.empty()) {
        clip.buffer = state.output->createBuffer(samples, channels, sampleRate);
        // Samples count every channel: 88200 stereo samples at 44100 Hz are 44100 frames, so 1
        // second.
        clip.length = double(samples.size() / size_t(channels)) / sampleRate;
    }
    state.clips.push_back(std::move(clip));
    return AudioClipId{uint32_t(state.clips.size())};
}

}  // namespace

AudioClipId AudioDevice::loadClip(std::string_view path) {
    std::string key(path);
    if (auto found = state_->clipsByPath.find(key); found != state_->clipsByPath.end()) {
        return AudioClipId{found->second};
    }
    WavData wav;
    std::string error;
    if (!readWavFile(key, wav, error)) {
        logWarningOnce("audio: cannot load clip '" + key + "': " + error + "; it plays as silence");
    }
    const AudioClipId clip = addClip(*state_, key, wav.samples, wav.channels, wav.sampleRate);
    // Failed loads are cached too, so a bad path is not read again and keeps its silent clip.
    state_->clipsByPath.emplace(std::move(key), clip.index);
    return clip;
}

AudioClipId AudioDevice::createClip(std::string_view name, std::span<const int16_t> samples,
                                    int channels, int sampleRate) {
    // The channel test must come first, since it keeps the modulo from dividing by zero. Three
    // samples in stereo are refused as a partial frame.
    const bool shapeOk = (channels == 1 || channels == 2) && sampleRate >= 1 &&
                         sampleRate <= 384000 && samples.size() % size_t(channels) == 0;
    if (!shapeOk) {
        logError("audio: clip '" + std::string(name) + "' has " + std::to_string(samples.size()) +
                 " samples, " + std::to_string(channels) + " channels at " +
                 std::to_string(sampleRate) + " Hz; expected 1 or 2 channels of whole frames " +
                 "at 1..384000 Hz; it plays as silence");
        return addClip(*state_, std::string(name), {}, 1, 1);
    }
    return addClip(*state_, std::string(name), samples, channels, sampleRate);
}

bool AudioDevice::isValid(AudioClipId clip) const {
    return findClip(*state_, clip) != nullptr;
}

float AudioDevice::clipLength(AudioClipId clip) const {
    const ClipRecord* record = findClip(*state_, clip);
    return record != nullptr ? float(record->length) : 0.0f;
}

const std::string& AudioDevice::clipName(AudioClipId clip) const {
    static const std::string none;
    const ClipRecord* record = findClip(*state_, clip);
    return record != nullptr ? record->name : none;
}

}  // namespace rf
