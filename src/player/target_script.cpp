/*
 * Runs a target's knock-down cycle: onFrame sees the isHit mark, plays the down clip and sound and
 * starts stayDown, whose timed wait ends with the up clip and both flags cleared.
 */
#include "player/target_script.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"

namespace {
constexpr const char* kDownClip = "target_down";
constexpr const char* kUpClip = "target_up";
}  // namespace

void TargetScript::playDown() {
    playClip(kDownClip);
}

void TargetScript::onFrame() {
    randomTime = rf::random::range(minTime, maxTime);
    // isHit stays true for the whole wait, so without routineStarted each frame would start
    // another coroutine.
    if (isHit && !routineStarted) {
        routineStarted = true;
        playClip(kDownClip);
        playSound(downSound);
        startCoroutine(stayDown(randomTime));
    }
}

void TargetScript::playClip(const char* clipName) {
    if (rf::ClipPlayer* clips = getComponent<rf::ClipPlayer>()) {
        clips->play(clipName);
    } else {
        rf::logWarningOnce("TargetScript on \"" + object().name() +
                           "\" has no ClipPlayer to play \"" + clipName + "\"");
    }
}

void TargetScript::playSound(const rf::AudioClipRef& sound) {
    if (rf::AudioSource* source = audioSource.get()) {
        source->clip = sound;
        source->play();
    }
}

rf::Task TargetScript::stayDown(float seconds) {
    co_await rf::waitSeconds(seconds);
    playClip(kUpClip);
    playSound(upSound);
    // A hit marked during the wait is dropped here; a later mark starts the next cycle.
    isHit = false;
    routineStarted = false;
}
