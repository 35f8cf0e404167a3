/*
 * An audio output that makes no sound: it reports the channel count it was built with, ignores the
 * playback calls and answers the other queries with fixed values.
 */
#include "audio_output.h"

namespace rf {
namespace {

// Keeps nothing and plays nothing; the device's clock does all the timing.
class SilentOutput final : public AudioOutput {
  public:
    explicit SilentOutput(int channelCount) : channelCount_(channelCount) {}

    AudioBackend backend() const override { return AudioBackend::Silent; }
    int channelCount() const override { return channelCount_; }
    // The samples are dropped and the result is 0 for any input, so it doesn't tell one buffer
    // from another.
    uint32_t createBuffer(std::span<const int16_t>, int, int) override { return 0; }
    void start(int, uint32_t, const ChannelSound&) override {}
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void setSound(int, const ChannelSound&) override {}
    void setListener(Vec3, Quat, float) override {}
    bool render(std::span<float>) override { return false; }
    int sampleRate() const override { return 0; }

  private:
    // Set once at construction; the channel numbers passed in are not checked against it.
    int channelCount_;
};

}  // namespace

std::unique_ptr<AudioOutput> makeSilentOutput(int channelCount) {
    return std::make_unique<SilentOutput>(channelCount);
}

}  // namespace rf
