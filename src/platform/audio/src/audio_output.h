// Private: what the device asks of a sound output. The device keeps all timing and decides
// which channel plays what; an output only makes it audible (or not, for the silent one).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/audio_device.h"
#include "platform/core/math.h"

namespace rf {

// How one channel sounds right now.
struct ChannelSound {
    float gain = 1;  // linear, mute and volume already applied
    float pitch = 1;
    bool loop = false;
    bool spatial = false;
    Vec3 position;  // world units, our left-handed frame
    float minDistance = 1;
    float maxDistance = 500;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    virtual AudioBackend backend() const = 0;
    // Channels actually available; may be below the count asked for.
    virtual int channelCount() const = 0;
    // Uploads samples; returns a nonzero buffer id, or 0 when the output keeps no data.
    virtual uint32_t createBuffer(std::span<const int16_t> samples, int channels,
                                  int sampleRate) = 0;
    // Starts `buffer` from its beginning on `channel`, replacing what it played.
    virtual void start(int channel, uint32_t buffer, const ChannelSound& sound) = 0;
    virtual void stop(int channel) = 0;
    virtual void pause(int channel) = 0;
    // Resumes a paused channel; one that ran out meanwhile stays quiet.
    virtual void resume(int channel) = 0;
    virtual void setSound(int channel, const ChannelSound& sound) = 0;
    virtual void setListener(Vec3 position, Quat rotation, float volume) = 0;
    // Loopback only; false elsewhere.
    virtual bool render(std::span<float> interleavedStereo) = 0;
    virtual int sampleRate() const = 0;
};

// Never fails.
std::unique_ptr<AudioOutput> makeSilentOutput(int channelCount);
// nullptr (after logging why) when the sound library cannot give one.
std::unique_ptr<AudioOutput> openDeviceOutput(int channelCount);
std::unique_ptr<AudioOutput> openLoopbackOutput(int channelCount, int sampleRate);

}  // namespace rf
