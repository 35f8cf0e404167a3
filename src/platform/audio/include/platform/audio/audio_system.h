// AudioSystem: the audio area's part in the frame loop. It owns the run's one AudioDevice, turns
// sound names into clips, and keeps the enabled AudioSources and AudioListeners. Once per frame,
// in the render phase (after all game logic of the frame), it pushes the sources' fields and
// positions and the active listener's pose to the device, then advances the device's clock by
// the unscaled frame time: sounds keep playing at time scale 0.
//
// The engine builder (platform/assembly/engine_builder.h) makes one for the engine's whole life,
// from its sounds folder and device options (audioSystem() then finds it).
// Audio components work without one: they play nothing and report nothing playing, so tests and
// tools can run without sound.
//
// The listener volume is global: it is kept for the whole run, across scenes and systems, and
// applies to whichever system the engine has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_ids.h"
#include "platform/core/engine.h"

namespace rf {

class AudioSource;
class AudioListener;

class AudioSystem : public EngineSystem {
  public:
    // soundsDirectory: the folder of <sound name>.wav files that AudioClipRef names refer to.
    AudioSystem(const AudioDeviceOptions& options, std::filesystem::path soundsDirectory);
    // Leaves the engine and audioSystem() if it is there, and lets go of every component.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioDevice& device() { return device_; }
    const AudioDevice& device() const { return device_; }
    const std::filesystem::path& soundsDirectory() const { return soundsDirectory_; }
    // Tells apart the systems made during one process (never 0), so that a clip cached for an
    // earlier one is looked up again.
    uint32_t instanceId() const { return instanceId_; }

    // The clip of a sound name, loaded from the sounds folder on first use and kept for the
    // system's life. None for an empty name. A malformed name or a missing or unreadable file
    // logs one warning and gives a silent clip of length 0.
    AudioClipId clip(std::string_view soundName);

    // The listener whose ears are used: the enabled one enabled last; nullptr when none is.
    AudioListener* activeListener() const;
    // Enabled sources (for tests and diagnostics).
    size_t sourceCount() const { return sources_.size(); }

    // Overall level 0..1 over every sound, kept for the application run (also while no system
    // is installed). A value that is not a number is ignored with a warning.
    static float listenerVolume();
    static void setListenerVolume(float volume);

    // The game's pause: while paused every enabled source without ignorePause is held where it
    // is (also one that game code starts meanwhile); unpausing resumes exactly those.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    FramePhases phases() const override { return {FramePhase::Render}; }
    void run(FramePhase, float) override { render(); }
    void render();

  private:
    friend class AudioSource;
    friend class AudioListener;
    // Registries of enabled components; each one leaves in its onDisable (or its destruction).
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);
    void pushListenerPose();
    void holdForPause(AudioSource& source);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    AudioDevice device_;
    std::filesystem::path soundsDirectory_;
    uint32_t instanceId_;
    std::unordered_map<std::string, AudioClipId, NameHash, std::equal_to<>> clipsByName_;
    std::vector<AudioSource*> sources_;      // index kept in each source
    std::vector<AudioListener*> listeners_;  // in enable order; the last one is heard
    bool paused_ = false;
    Vec3 listenerPosition_;
    Quat listenerRotation_;
};

// The running engine's audio system, or nullptr.
AudioSystem* audioSystem();

}  // namespace rf
