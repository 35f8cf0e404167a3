// Kopa::SoundManager: the persistent sound player: short sounds from eight named slots and one
// music track, all through the AudioSource on its own object, with the stored mute and music
// switches ("MutePreference" 1 = muted, default 0; "MusicPreference" 0 = music off, default 1).
//
// PlaySound plays a slot's clip once; each slot counts its plays still running (a play counts
// for 0.7 × the clip's length) and drops a request at maxSimultaneousSounds. With
// autoScaleVolume the n-th simultaneous play gets maxVolumeScale / n.
//
// The menu starts the background music (PlayMenuMusic) unless it already plays; music switched
// on again resumes it, or starts it when it never played.
//
// Persistent single instance, as CharacterManager. By name (buttons): ToggleMute, ToggleMusic,
// PauseMusic, ResumeMusic, StopMusic, PlayMenuMusic.
#pragma once

#include <string_view>

#include "menus/event.h"
#include "mission/stored_progress.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/json_fwd.h"
#include "platform/core/type_registry.h"

namespace Kopa {

class SoundManager : public rf::Component {
  public:
    enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

    // One sound slot: its clip and how many of its plays are still counted.
    struct Sound {
        rf::AudioClipRef clip;
        int simultaneousPlayCount = 0;
    };

    inline static rf::Ref<SoundManager> Instance;
    // Raised by ToggleMute (the new muted state) and ToggleMusic (the new on state), only when
    // they have subscribers.
    inline static menus::Event<bool> MuteStatusChanged;
    inline static menus::Event<bool> MusicStatusChanged;

    static constexpr std::string_view MUTE_PREF_KEY = mission::keys::kMute;
    static constexpr int MUTED = 1;
    static constexpr int UN_MUTED = 0;
    static constexpr std::string_view MUSIC_PREF_KEY = mission::keys::kMusic;
    static constexpr int MUSIC_OFF = 0;
    static constexpr int MUSIC_ON = 1;

    int maxSimultaneousSounds = 7;  // per slot, >= 0
    Sound background, button, coin, place, placeUp, gameOver, tick, rewarded;
    rf::Ref<rf::AudioSource> audioSource;  // found on the object at creation
    PlayingState musicState = PlayingState::Stopped;

    bool IsMuted() const;
    bool IsMusicOff() const;
    // The source's mute flag only; nothing is stored.
    void SetMute(bool isMuted);
    void PlaySound(Sound& sound, bool autoScaleVolume = true, float maxVolumeScale = 1);
    // Nothing happens while music is off.
    void PlayMusic(Sound& music, bool loop = true);
    void PauseMusic();   // only from Playing
    void ResumeMusic();  // only from Paused
    void StopMusic();
    // The background music, unless it plays already or music is off.
    void PlayMenuMusic();
    void ToggleMute();
    void ToggleMusic();

    void onCreate() override;
    void onStart() override;

    static void describe(rf::TypeBuilder<SoundManager>& t);

  private:
    rf::Task countedPlay(Sound& sound, float volume);
};

}  // namespace Kopa

namespace rf {

template <>
struct EnumNames<Kopa::SoundManager::PlayingState> {
    static constexpr const char* names[] = {"Playing", "Paused", "Stopped"};
};

// A sound slot in scene data: { "clip": SOUND NAME or null }, or just the sound name.
template <>
struct FieldCodec<Kopa::SoundManager::Sound> {
    static bool read(const nlohmann::json& j, Kopa::SoundManager::Sound& out, FieldContext& c);
    static void copy(const Kopa::SoundManager::Sound& from, Kopa::SoundManager::Sound& to,
                     const CloneMap&) {
        to.clip = from.clip;
    }
    static constexpr bool kDumpable = true;
    // { "clip": name or null, "simultaneousPlayCount": n }
    static void dump(const Kopa::SoundManager::Sound& v, nlohmann::json& j);
};

}  // namespace rf
