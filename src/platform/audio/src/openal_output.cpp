// The sound output on OpenAL Soft: a default playback device or a loopback device that mixes
// into memory on request.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <string>
#include <vector>

#include "audio_output.h"
#include "platform/core/log.h"

namespace rf {
namespace {

// OpenAL is right-handed with -Z forward; our world is left-handed with +Z forward. Mirroring Z
// maps one onto the other and keeps +X on the right.
void toOpenAl(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Everything except 2 is treated as mono. By default OpenAL places only mono buffers in space;
// stereo ones play without position.
ALenum bufferFormat(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// Owns the device, the context, the voices and the buffers. A channel number is an index into
// voices_ and is not checked, so callers must stay below channelCount().
class OpenAlOutput final : public AudioOutput {
  public:
    OpenAlOutput(AudioBackend backend, ALCdevice* device, ALCcontext* context,
                 LPALCRENDERSAMPLESSOFT renderSamples, int sampleRate)
        : backend_(backend),
          device_(device),
          context_(context),
          renderSamples_(renderSamples),
          sampleRate_(sampleRate) {}

    // Voices go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. The context must stop being current before it is destroyed, and the device closes
    // last because the context belongs to it.
    ~OpenAlOutput() override {
        if (!voices_.empty()) {
            alSourceStopv(ALsizei(voices_.size()), voices_.data());
            alDeleteSources(ALsizei(voices_.size()), voices_.data());
        }
        if (!buffers_.empty()) {
            alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    // Creates up to `count` voices; false when not even one could be made.
    bool createVoices(int count) {
        // Reading the error also clears it, so an older one is not blamed on the first voice.
        alGetError();
        for (int i = 0; i < count; ++i) {
            ALuint voice = 0;
            // Voices are made one at a time because a single alGenSources for all would fail as a
            // whole, and the voices that are available would be lost.
            alGenSources(1, &voice);
            if (alGetError() != AL_NO_ERROR) {
                break;
            }
            voices_.push_back(voice);
        }
        if (int(voices_.size()) < count) {
            logWarning("audio: the sound library gave " + std::to_string(voices_.size()) + " of " +
                       std::to_string(count) + " channels");
        }
        voices_.shrink_to_fit();
        return !voices_.empty();
    }

    AudioBackend backend() const override { return backend_; }
    int channelCount() const override { return int(voices_.size()); }

    uint32_t createBuffer(std::span<const int16_t> samples, int channels, int sampleRate) override {
        if (samples.empty()) {
            return 0;
        }
        alGetError();  // so that the check below sees this upload's error only
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // The size is in bytes: 100 stereo frames are 200 samples and 400 bytes.
        alBufferData(buffer, bufferFormat(channels), samples.data(), ALsizei(samples.size_bytes()),
                     sampleRate);
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            logError("audio: the sound library refused a clip's samples (error " +
                     std::to_string(error) + ")");
            // The name may exist although its upload failed, so it is given back; 0 then tells the
            // caller there is no data.
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_.push_back(buffer);
        return buffer;
    }

    void start(int channel, uint32_t buffer, const ChannelSound& sound) override {
        const ALuint voice = voices_[size_t(channel)];
        // OpenAL rejects a new buffer on a playing or paused voice, so it is stopped first.
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, ALint(buffer));
        // Applied before playing, so the first mixed samples do not carry the gain or place of the
        // channel's previous sound.
        setSound(channel, sound);
        // Buffer 0 detaches the old samples, leaving the voice with nothing to play.
        if (buffer != 0) {
            alSourcePlay(voice);
        }
    }

    void stop(int channel) override { alSourceStop(voices_[size_t(channel)]); }
    void pause(int channel) override { alSourcePause(voices_[size_t(channel)]); }

    void resume(int channel) override {
        const ALuint voice = voices_[size_t(channel)];
        // Starts as stopped, so a query that writes nothing does not start the voice.
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        // Playing a stopped voice would restart it from the beginning.
        if (state == AL_PAUSED) {
            alSourcePlay(voice);
        }
    }

    // Voices are reused by spatial and plain sounds in turn, so both branches set the relative
    // flag, the position and the rolloff; otherwise the previous sound's values would remain.
    void setSound(int channel, const ChannelSound& sound) override {
        const ALuint voice = voices_[size_t(channel)];
        alSourcef(voice, AL_GAIN, sound.gain);
        alSourcef(voice, AL_PITCH, sound.pitch);
        alSourcei(voice, AL_LOOPING, sound.loop ? AL_TRUE : AL_FALSE);
        if (sound.spatial) {
            ALfloat position[3];
            toOpenAl(sound.position, position);
            alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcefv(voice, AL_POSITION, position);
            // Full gain up to this distance. Under the inverse model set in finishOpening, a
            // minimum of 1 gives a gain of 0.25 at distance 4. Beyond the maximum distance the
            // gain stops falling; it does not reach zero.
            alSourcef(voice, AL_REFERENCE_DISTANCE, sound.minDistance);
            alSourcef(voice, AL_MAX_DISTANCE, sound.maxDistance);
            alSourcef(voice, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            // A position of zero relative to the listener moves with it, and zero rolloff removes
            // distance from the gain.
            alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(voice, AL_POSITION, 0, 0, 0);
            alSourcef(voice, AL_ROLLOFF_FACTOR, 0.0f);
        }
    }

    void setListener(Vec3 position, Quat rotation, float volume) override {
        ALfloat at[3], up[3], place[3];
        toOpenAl(rotation * Vec3::forward(), at);
        toOpenAl(rotation * Vec3::up(), up);
        toOpenAl(position, place);
        // OpenAL expects the forward vector followed by the up vector. With no rotation, forward
        // (0, 0, 1) becomes (0, 0, -1), which is OpenAL's own default.
        const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
        alListenerfv(AL_POSITION, place);
        alListenerfv(AL_ORIENTATION, orientation);
        // The listener gain scales the whole mix, on top of each voice's gain.
        alListenerf(AL_GAIN, volume);
    }

    bool render(std::span<float> interleavedStereo) override {
        if (renderSamples_ == nullptr) {
            return false;
        }
        // The library counts frames, not floats: a span of 960 floats asks for 480 stereo frames.
        renderSamples_(device_, interleavedStereo.data(), ALCsizei(interleavedStereo.size() / 2));
        return true;
    }

    // Playback devices report 0, as the rate they were opened with is not tracked.
    int sampleRate() const override { return renderSamples_ != nullptr ? sampleRate_ : 0; }

  private:
    AudioBackend backend_;
    ALCdevice* device_;
    ALCcontext* context_;
    // Set only for loopback, so a null pointer also marks a playback device.
    LPALCRENDERSAMPLESSOFT renderSamples_;
    int sampleRate_;
    std::vector<ALuint> voices_;
    // Buffers are kept until the output is destroyed; this list is what the destructor frees.
    std::vector<ALuint> buffers_;
};

// OpenAL has one current context per process, and we make ours current for the device's life.
bool anotherContextIsCurrent() {
    if (alcGetCurrentContext() == nullptr) {
        return false;
    }
    logWarning("audio: another audio device already holds the sound library; this one is silent");
    return true;
}

// Makes a context on `device` current and wraps it; closes the device on failure.
std::unique_ptr<AudioOutput> finishOpening(AudioBackend backend, ALCdevice* device,
                                           const ALCint* attributes, int channelCount,
                                           LPALCRENDERSAMPLESSOFT renderSamples, int sampleRate) {
    // From here on this function owns the device: each failure path closes it, so callers must not
    // touch it after a null result.
    ALCcontext* context = alcCreateContext(device, attributes);
    // The context may exist and still fail to become current, hence the separate check before
    // destroying it.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        logWarning("audio: the sound library could not make a context (error " +
                   std::to_string(alcGetError(device)) + ")");
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Turns the Doppler effect off, so pitch comes from the source's settings alone.
    alDopplerFactor(0.0f);
    auto output =
        std::make_unique<OpenAlOutput>(backend, device, context, renderSamples, sampleRate);
    // The output already owns device and context, so returning here frees both through its
    // destructor; closing them by hand would do it twice.
    if (!output->createVoices(channelCount)) {
        logWarning("audio: the sound library gave no channels");
        return nullptr;
    }
    output->setListener(Vec3::zero(), Quat::identity(), 1.0f);
    return output;
}

}  // namespace

std::unique_ptr<AudioOutput> openDeviceOutput(int channelCount) {
    if (anotherContextIsCurrent()) {
        return nullptr;
    }
    // A null name selects the system's default device.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        logWarning("audio: no sound device could be opened; sound is silent");
        return nullptr;
    }
    // Pairs of key and value ended by a 0. The number of mono sources is a request, so
    // createVoices still counts what it really gets.
    const ALCint attributes[] = {ALC_MONO_SOURCES, channelCount, 0};
    auto output = finishOpening(AudioBackend::Device, device, attributes, channelCount, nullptr, 0);
    // The name can be read only on success, since finishOpening has closed the device otherwise.
    if (output != nullptr) {
        const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        logInfo(std::string("audio: playing on '") + (name != nullptr ? name : "?") + "'");
    }
    return output;
}

std::unique_ptr<AudioOutput> openLoopbackOutput(int channelCount, int sampleRate) {
    if (anotherContextIsCurrent()) {
        return nullptr;
    }
    // Asked with a null device, because the extension is needed to open one in the first place.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        logWarning("audio: the sound library has no loopback rendering; sound is silent");
        return nullptr;
    }
    // Extension functions are looked up by name at run time, and a lookup may give null, so all
    // three are checked before the first is called.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device =
        openLoopback != nullptr && formatSupported != nullptr && renderSamples != nullptr
            ? openLoopback(nullptr)
            : nullptr;
    if (device == nullptr) {
        logWarning("audio: the loopback device could not be opened; sound is silent");
        return nullptr;
    }
    // Checked before a context is made; at this point only the device has to be closed.
    if (formatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) == ALC_FALSE) {
        logWarning("audio: loopback rendering cannot make stereo float at " +
                   std::to_string(sampleRate) + " Hz; sound is silent");
        alcCloseDevice(device);
        return nullptr;
    }
    // The format must match what render receives, interleaved stereo floats, at the rate that
    // sampleRate() reports.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sampleRate,
                                 ALC_MONO_SOURCES,         channelCount,    0};
    return finishOpening(AudioBackend::Loopback, device, attributes, channelCount, renderSamples,
                         sampleRate);
}

}  // namespace rf
