// The audio device: clips, sources, the one listener and the playback clock. The application
// opens one for its whole run (so the listener volume outlives every scene) and calls update()
// once per frame with the unscaled frame time.
//
// Timing is kept here, not in the sound library: a clip plays for length / pitch seconds of
// update() time, on a real device and on the silent backend alike, so logic that waits for a
// sound behaves the same with or without a sound card. See the notes at the bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/audio_ids.h"
#include "platform/core/math.h"

namespace rf {

// Where the sound goes.
enum class AudioBackend {
    Device,    // the system's default output; falls back to Silent when none opens
    Loopback,  // mixed into memory on request (renderLoopback): deterministic, for tests
    Silent,    // no output at all, same timing (headless runs, machines without sound)
};

const char* audioBackendName(AudioBackend backend);

inline constexpr int kMaxAudioChannels = 256;
inline constexpr float kMaxAudioPitch = 10.0f;

// How to open the device.
struct AudioDeviceOptions {
    AudioBackend backend = AudioBackend::Device;  // the one wanted; see AudioDevice::backend()
    int channelCount = 32;                        // sounds audible at once, 1..kMaxAudioChannels
    int loopbackSampleRate = 44100;               // Hz, Loopback only, 8000..192000
};

// Settings of one source. All are live: changing one affects what is already playing.
struct AudioSourceSettings {
    AudioClipId clip{};       // the source's own clip; none = play() has nothing to play
    float volume = 1.0f;      // linear level 0..1, also scales one-shots
    float pitch = 1.0f;       // playback rate 0..kMaxAudioPitch; 2 plays twice as fast and high
    bool loop = false;        // the own clip restarts at its end (one-shots never loop)
    bool mute = false;        // silent but still playing and keeping time
    bool spatial = false;     // false: heard at full level from everywhere (music, UI)
    Vec3 position{};          // world position in units, used when spatial
    float minDistance = 1;    // units, > 0: full level up to here, then 1/distance fall-off
    float maxDistance = 500;  // units, >= minDistance: the level stops falling beyond here
};

// Owns the sound library's device, every clip and every source.
class AudioDevice {
  public:
    // Never fails: a device that cannot be opened gives the Silent backend, with a log line.
    explicit AudioDevice(const AudioDeviceOptions& options = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The backend actually in use.
    AudioBackend backend() const;
    int channelCount() const;

    // --- Clips -----------------------------------------------------------------------------
    // Loads a WAV file, cached by path: the same path gives the same clip. A missing or
    // unreadable file logs one warning and gives a silent clip of length 0.
    AudioClipId loadClip(std::string_view path);
    // A clip from samples in memory: interleaved, channels 1 or 2, sampleRate 1..384000 Hz.
    // Not cached. Bad arguments log an error and give a silent clip.
    AudioClipId createClip(std::string_view name, std::span<const int16_t> samples, int channels,
                           int sampleRate);
    bool isValid(AudioClipId clip) const;
    // Seconds at pitch 1; 0 for a silent or unknown clip.
    float clipLength(AudioClipId clip) const;
    // The path or name the clip was made from; empty for an unknown clip.
    const std::string& clipName(AudioClipId clip) const;

    // --- Sources ---------------------------------------------------------------------------
    // Calls with an empty or destroyed handle do nothing, read as defaults and log one warning.
    AudioSourceId createSource(const AudioSourceSettings& settings = {});
    // Stops everything the source plays; its handle then reads as invalid.
    void destroySource(AudioSourceId source);
    bool isValid(AudioSourceId source) const;
    // Current settings; defaults for an invalid handle.
    const AudioSourceSettings& settings(AudioSourceId source) const;

    // Changing the clip stops the own clip (one-shots carry on).
    void setClip(AudioSourceId source, AudioClipId clip);
    void setVolume(AudioSourceId source, float volume);
    void setPitch(AudioSourceId source, float pitch);
    void setLoop(AudioSourceId source, bool loop);
    void setMute(AudioSourceId source, bool mute);
    void setSpatial(AudioSourceId source, bool spatial);
    void setPosition(AudioSourceId source, Vec3 position);
    void setDistanceRange(AudioSourceId source, float minDistance, float maxDistance);

    // Plays the own clip from its start, also when it is already playing or paused. Without a
    // clip nothing plays (one warning).
    void play(AudioSourceId source);
    // Plays `clip` once at volume × volumeScale (0..1), overlapping whatever the source
    // already plays; the own clip is not interrupted.
    void playOneShot(AudioSourceId source, AudioClipId clip, float volumeScale = 1.0f);
    // Stops the own clip and every one-shot of the source; time goes back to 0.
    void stop(AudioSourceId source);
    // Holds the own clip and the one-shots playing now at their place; unpause resumes them.
    void pause(AudioSourceId source);
    void unpause(AudioSourceId source);

    // True while the own clip plays (not paused, not ended). One-shots do not count.
    bool isPlaying(AudioSourceId source) const;
    bool isPaused(AudioSourceId source) const;
    // Seconds into the own clip (clip time, so pitch 2 moves it twice as fast); 0 when stopped.
    float time(AudioSourceId source) const;
    // One-shots of this source still sounding.
    int oneShotsPlaying(AudioSourceId source) const;

    // --- Listener --------------------------------------------------------------------------
    // Where the ears are: world position in units and rotation (forward +Z, up +Y).
    void setListenerPose(Vec3 position, Quat rotation);
    // Overall level 0..1 over every source; kept for the device's life.
    void setListenerVolume(float volume);
    float listenerVolume() const;

    // --- Clock -----------------------------------------------------------------------------
    // Advances every playing sound by dt seconds (>= 0, unscaled frame time) and ends those
    // that reached their end. Allocates nothing.
    void update(float dt);

    // Loopback only: mixes the next frames into `interleavedStereo` (left, right, ... in
    // -1..1; frames = size / 2). Returns false, leaving the buffer untouched, on any other
    // backend. The mix follows play/stop at once; it does not depend on update().
    bool renderLoopback(std::span<float> interleavedStereo);
    // Loopback sample rate in Hz; 0 on other backends.
    int loopbackSampleRate() const;

    // Defined in the implementation; named here so that its files can share it.
    struct State;

  private:
    std::unique_ptr<State> state_;
};

}  // namespace rf

// Notes
//
// Channels. A fixed number of channels carries what is audible (one sound library voice
// each, created when the device opens). Playing the own clip or a one-shot takes a free
// channel; when none is free, the oldest one-shot is cut off and its channel reused. When every
// channel holds an own clip, a new own clip still plays and keeps time but stays silent, and a
// new one-shot is dropped; both log one warning.
//
// Time. A sound's clock moves only in update(). On a real device the library plays in real
// time beside it; when the clock says a sound ended, it is stopped there. Since the game passes
// real frame time the two agree to within a frame. Time scale does not slow sounds.
//
// 3D. Only mono clips are placed in space; stereo clips always play unplaced. Distance fall-off
// is 1 / distance between minDistance and maxDistance (level 1 at minDistance). There is no
// Doppler shift, so pitch is exactly what setPitch says.
//
// Library contexts are per process: while one device has the sound library open, another one
// asking for Device or Loopback gets Silent (with a warning).
