#include "player/play_sound_script.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"

void PlaySoundScript::onLateFrame() {
    const rf::Animator* animator = getComponent<rf::Animator>();
    if (!animator) {
        return;
    }
    const rf::AnimatorStateInfo info = animator->currentStateInfo(layer);
    const bool inState = info.state >= 0 && info.name == state;
    // A state played again from its start reads as current throughout, but its time goes back.
    const bool entered = inState && (!wasInState_ || info.normalizedTime < lastTime_);
    wasInState_ = inState;
    lastTime_ = info.normalizedTime;
    if (!entered) {
        return;
    }
    if (rf::AudioSource* source = getComponent<rf::AudioSource>()) {
        source->clip = soundClip;
        source->play();
    }
}
