/*
 * Drives one AudioSource for sounds and music, with musicState beside it as the record of the
 * track. onCreate claims the single instance and finds the source, which the playing methods
 * depend on; onStart then applies the stored mute. The two switches live in the store, not in
 * fields: a toggle writes the store, acts on the source and raises its event. Sounds go through
 * PlaySound, which raises the slot's count, and a coroutine that lowers it again.
 */
#include "menus/sound_manager.h"

#include "menus/persistent_singleton.h"
#include "mission/stored_progress.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace Kopa {

void SoundManager::describe(rf::TypeBuilder<SoundManager>& t) {
    t.field("maxSimultaneousSounds", &SoundManager::maxSimultaneousSounds);
    t.field("background", &SoundManager::background).field("button", &SoundManager::button);
    t.field("coin", &SoundManager::coin).field("place", &SoundManager::place);
    t.field("placeUp", &SoundManager::placeUp).field("gameOver", &SoundManager::gameOver);
    t.field("tick", &SoundManager::tick).field("rewarded", &SoundManager::rewarded);
    t.field("musicState", &SoundManager::musicState);
    t.op("ToggleMute", &SoundManager::ToggleMute).op("ToggleMusic", &SoundManager::ToggleMusic);
    t.op("PauseMusic", &SoundManager::PauseMusic).op("ResumeMusic", &SoundManager::ResumeMusic);
    t.op("StopMusic", &SoundManager::StopMusic).op("PlayMenuMusic", &SoundManager::PlayMenuMusic);
}

void SoundManager::onCreate() {
    // After false this component's object is already destroyed, so no member may be touched
    // outside the branch.
    if (menus::claimInstance(*this, Instance)) {
        audioSource = getComponent<rf::AudioSource>();
    }
}

void SoundManager::onStart() {
    // Only mute is applied; an unmuted preference leaves the source's own flag as it was.
    if (IsMuted()) {
        SetMute(true);
    }
}

bool SoundManager::IsMuted() const {
    // Only a stored 1 mutes, and in IsMusicOff only a stored 0 turns music off; other values count
    // as sound and music on.
    return mission::readStored(MUTE_PREF_KEY, UN_MUTED) == MUTED;
}

bool SoundManager::IsMusicOff() const {
    return mission::readStored(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF;
}

void SoundManager::SetMute(bool isMuted) {
    audioSource->mute = isMuted;
}

void SoundManager::PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    // At a limit of 7 the eighth request is dropped while seven are counted; a limit of 0 drops
    // them all.
    if (sound.simultaneousPlayCount >= maxSimultaneousSounds) {
        return;
    }
    if (!audioSource) {
        rf::logWarningOnce("Kopa.SoundManager: no AudioSource on \"" + object().name() +
                           "\", sounds are not played");
        return;
    }
    ++sound.simultaneousPlayCount;
    // The count already includes this play. With maxVolumeScale 1 the first gets 1, the second 0.5
    // and the third about 0.33; the earlier ones are not turned down here.
    const float volume =
        autoScaleVolume ? maxVolumeScale / float(sound.simultaneousPlayCount) : maxVolumeScale;
    startCoroutine(countedPlay(sound, volume));
}

// The reference is held across the wait, so the Sound must outlive it: pass a slot, not a local
// copy.
rf::Task SoundManager::countedPlay(Sound& sound, float volume) {
    audioSource->playOneShot(sound.clip, volume);
    // A 2-second clip is counted for 1.4 seconds, so its place is free before it ends.
    co_await rf::waitSeconds(0.7f * sound.clip.length());
    --sound.simultaneousPlayCount;
}

void SoundManager::PlayMusic(Sound& music, bool loop) {
    // Checked before anything changes, so a refused call leaves the clip and musicState as they
    // were.
    if (IsMusicOff()) {
        return;
    }
    audioSource->clip = music.clip;
    audioSource->loop = loop;
    audioSource->play();
    musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
    if (musicState == PlayingState::Playing) {
        audioSource->pause();
        musicState = PlayingState::Paused;
    }
}

void SoundManager::ResumeMusic() {
    if (musicState == PlayingState::Paused) {
        audioSource->unPause();
        musicState = PlayingState::Playing;
    }
}

void SoundManager::PlayMenuMusic() {
    // musicState alone is not enough: nothing resets it when a track ends by itself, so the source
    // is asked too.
    if (musicState == PlayingState::Playing && audioSource && audioSource->isPlaying()) {
        return;
    }
    if (musicState == PlayingState::Paused) {
        ResumeMusic();
        return;
    }
    PlayMusic(background);
}

void SoundManager::StopMusic() {
    audioSource->stop();
    musicState = PlayingState::Stopped;
}

void SoundManager::ToggleMute() {
    const bool muted = !IsMuted();
    mission::writeStored(MUTE_PREF_KEY, muted ? MUTED : UN_MUTED);
    // The store is written by now, so a subscriber that calls IsMuted gets the new value; the
    // source's flag follows after the event.
    if (MuteStatusChanged.hasSubscribers()) {
        MuteStatusChanged.raise(muted);
    }
    SetMute(muted);
}

void SoundManager::ToggleMusic() {
    if (!IsMusicOff()) {
        mission::writeStored(MUSIC_PREF_KEY, MUSIC_OFF);
        // Does nothing unless music is Playing, so stopped music stays Stopped and is started
        // afresh when switched on again.
        PauseMusic();
        if (MusicStatusChanged.hasSubscribers()) {
            MusicStatusChanged.raise(false);
        }
    } else {
        // Must come before PlayMenuMusic, because PlayMusic gives up while the stored switch is
        // off.
        mission::writeStored(MUSIC_PREF_KEY, MUSIC_ON);
        PlayMenuMusic();
        if (MusicStatusChanged.hasSubscribers()) {
            MusicStatusChanged.raise(true);
        }
    }
}

}  // namespace Kopa

namespace rf {

bool FieldCodec<Kopa::SoundManager::Sound>::read(const nlohmann::json& j,
                                                 Kopa::SoundManager::Sound& out, FieldContext& c) {
    if (j.is_object()) {
        // Exactly one key is accepted, so an object that also carries dump's
        // "simultaneousPlayCount" fails.
        if (j.size() != 1 || !j.contains("clip")) {
            c.fail("a sound slot { \"clip\": sound name or null }");
            return false;
        }
        c.push("clip");
        // The result is kept so that pop runs after a failed read too and the context's path stays
        // balanced.
        const bool ok = FieldCodec<AudioClipRef>::read(j["clip"], out.clip, c);
        c.pop();
        return ok;
    }
    return FieldCodec<AudioClipRef>::read(j, out.clip, c);
}

void FieldCodec<Kopa::SoundManager::Sound>::dump(const Kopa::SoundManager::Sound& v,
                                                 nlohmann::json& j) {
    FieldCodec<AudioClipRef>::dump(v.clip, j["clip"]);
    j["simultaneousPlayCount"] = v.simultaneousPlayCount;
}

}  // namespace rf
