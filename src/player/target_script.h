// TargetScript: a pop-up target that explosions knock down. An explosion sets `isHit` (the
// explosives do it, see explosion_area.h); in the next per-frame step the target plays its clip
// "target_down" and `downSound`, stays down for `randomTime` seconds and then plays "target_up"
// and `upSound` and can be knocked down again.
//
// `randomTime` is drawn anew every frame, uniform in [minTime, maxTime]; the value of the frame
// the target goes down decides how long it stays down. The object carries a ClipPlayer with the
// clips "target_down" and "target_up". Without an audio source the target moves silently.
#pragma once

#include "platform/animation/clip_player.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"

class TargetScript : public rf::Component {
  public:
    float randomTime = 0;         // seconds the target stays down if it goes down this frame
    bool routineStarted = false;  // true while the target is down
    bool isHit = false;           // set by an explosion; cleared when the target is back up
    float minTime = 0;            // seconds, shortest stay down
    float maxTime = 0;            // seconds, longest stay down (>= minTime)
    rf::AudioClipRef upSound;     // played when it comes back up
    rf::AudioClipRef downSound;   // played when it goes down
    rf::Ref<rf::AudioSource> audioSource;  // plays both sounds; optional

    // Plays "target_down" on the object's clip player (explosions call it as they mark it).
    void playDown();

    void onFrame() override;

    static void describe(rf::TypeBuilder<TargetScript>& t) {
        t.field("randomTime", &TargetScript::randomTime);
        t.field("routineStarted", &TargetScript::routineStarted);
        t.field("isHit", &TargetScript::isHit).field("minTime", &TargetScript::minTime);
        t.field("maxTime", &TargetScript::maxTime).field("upSound", &TargetScript::upSound);
        t.field("downSound", &TargetScript::downSound);
        t.field("audioSource", &TargetScript::audioSource);
    }

  private:
    void playClip(const char* clipName);
    void playSound(const rf::AudioClipRef& sound);
    rf::Task stayDown(float seconds);
};
