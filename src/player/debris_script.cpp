/*
 * Makes a piece of debris clatter on fast contacts; one at exactly kAudibleSpeed is still silent.
 */
#include "player/debris_script.h"

#include "platform/physics/collision.h"
#include "player/random_pick.h"

void DebrisScript::onCollisionEnter(const rf::Collision& collision) {
    if (collision.relativeVelocity.length() <= kAudibleSpeed) {
        return;
    }
    if (rf::AudioSource* source = audioSource.get()) {
        playRandomClip(*source, debrisSounds);
    }
}
