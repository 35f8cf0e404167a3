// AudioSource: a component that plays sounds from its object. It has its own clip, which
// play() starts from the beginning and which pause, unPause, stop and loop act on, and it plays
// any number of overlapping one-shots beside it (shots, footsteps, clicks).
//
// The fields are live: change one and what is playing follows it by the end of the frame (at
// once when play or playOneShot is called). Changing `clip` stops the own clip; the next play()
// starts the new one. A spatial source follows its object's world position each frame.
//
// Time: a clip started during a frame counts that whole frame, so a 0.5 s clip started in
// frame 1 at 60 Hz reports isPlaying() after frames 1 to 29 and has ended after frame 30.
//
// By name (scene data, buttons, messages): play, stop, pause, unPause.
//
// Playing needs the component enabled on an active object: disabling it, deactivating its
// object or destroying it stops everything it plays. Without an installed AudioSystem nothing
// plays and isPlaying() is false.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_ids.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace rf {

class AudioSystem;

class AudioSource : public Component {
  public:
    AudioClipRef clip;         // the own clip; none = play() has nothing to play
    float volume = 1;          // linear level 0..1; also scales the one-shots
    float pitch = 1;           // playback rate 0..kMaxAudioPitch; not tied to the time scale
    bool loop = false;         // the own clip restarts at its end (one-shots never loop)
    bool playOnStart = false;  // play the own clip when the component starts (once in its life)
    bool mute = false;         // silent, but still playing and keeping time
    bool spatial = false;      // heard from the object's position; false = everywhere, full level
    float minDistance = 1;     // units, > 0: full level up to here (spatial only)
    float maxDistance = 500;   // units, >= minDistance: the level stops falling beyond here
    // Keeps playing while the game is paused (see AudioSystem::setPaused): music, UI clicks.
    bool ignorePause = false;

    AudioSource() = default;
    ~AudioSource() override;

    // Plays the own clip from its start, also when it is playing or paused.
    void play();
    // Plays `oneShot` once at volume × volumeScale (0..1) beside whatever the source plays.
    void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    // Stops the own clip and every one-shot; time() goes back to 0.
    void stop();
    // Holds the own clip and the one-shots where they are; unPause resumes them.
    void pause();
    void unPause();
    // True while the own clip plays (not paused, not ended); one-shots do not count. While the
    // game's pause holds the source it answers as it did when the pause began.
    bool isPlaying() const;
    // Seconds into the own clip (clip time: pitch 2 moves it twice as fast); 0 when stopped.
    float time() const;
    // One-shots of this source still sounding.
    int oneShotsPlaying() const;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<AudioSource>& t);

  private:
    friend class AudioSystem;
    // Makes the device source on the installed system and joins its registry (once); returns
    // the system, or nullptr when none is installed.
    AudioSystem* attach();
    // attach() for an operation that plays, with the fields pushed first; nullptr (and a
    // warning once) when the component is disabled or its object inactive.
    AudioSystem* attachToPlay(const char* operation);
    void detach();
    // Gives the device every field that changed since the last push.
    void pushSettings();
    AudioSourceSettings settingsFromFields() const;

    // The system the device source below belongs to; it clears this when it goes away.
    AudioSystem* system_ = nullptr;
    AudioSourceId source_;
    AudioSourceSettings pushed_;  // the fields as last given to the device
    int registryIndex_ = -1;      // place in the system's source list
    bool heldByPause_ = false;    // the game's pause holds what it plays
    bool playingWhenHeld_ = false;
};

}  // namespace rf
