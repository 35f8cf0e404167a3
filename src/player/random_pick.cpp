/*
 * Plays a random clip; an empty list leaves the source's clip and playback untouched.
 */
#include "player/random_pick.h"

#include "platform/audio/audio_source.h"

void playRandomClip(rf::AudioSource& source, const std::vector<rf::AudioClipRef>& clips) {
    if (const rf::AudioClipRef* clip = pickRandom(clips)) {
        source.clip = *clip;
        source.play();
    }
}
