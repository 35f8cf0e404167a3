// Private: what an AudioDevice keeps, shared by the files that implement it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio_output.h"
#include "platform/audio/audio_device.h"

namespace rf {

struct ClipRecord {
    std::string name;
    uint32_t buffer = 0;  // the output's buffer id; 0 when it keeps none (silence, silent output)
    double length = 0;    // seconds at pitch 1
};

// The own clip's clock lives in the source so that it keeps time even without a channel.
struct SourceRecord {
    AudioSourceSettings settings;
    bool playing = false;  // the own clip has started and not ended or stopped
    bool paused = false;   // the own clip is held
    double position = 0;   // seconds into the own clip
    int channel = -1;      // channel of the own clip, -1 while it has none
};

enum class ChannelUse { Free, OwnClip, OneShot };

struct Channel {
    ChannelUse use = ChannelUse::Free;
    uint32_t source = 0;      // slot of the owning source
    uint64_t startOrder = 0;  // larger = started later; the smallest one-shot is stolen first
    // One-shots only (the own clip's clock is in its source):
    uint32_t clip = 0;
    double position = 0;
    float volumeScale = 1;
    bool paused = false;
};

struct AudioDevice::State {
    std::unique_ptr<AudioOutput> output;
    std::vector<ClipRecord> clips;  // clip id index - 1
    std::unordered_map<std::string, uint32_t> clipsByPath;
    SlotTable<SourceRecord, AudioSourceId> sources;
    std::vector<Channel> channels;
    uint64_t nextStartOrder = 1;
    Vec3 listenerPosition;
    Quat listenerRotation;
    float listenerVolume = 1;
};

// Clamps into [lo, hi]; NaN gives lo, so a bad value never reaches the sound library.
inline float clampFinite(float v, float lo, float hi) {
    return v >= lo ? (v <= hi ? v : hi) : lo;
}

inline const ClipRecord* findClip(const AudioDevice::State& state, AudioClipId clip) {
    return clip.index >= 1 && clip.index <= state.clips.size() ? &state.clips[clip.index - 1]
                                                               : nullptr;
}

}  // namespace rf
