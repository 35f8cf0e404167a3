/*
 * Passes the look-at and left-hand goals to the animator on each IK pass, reading their transforms
 * afresh so that moving goals are tracked.
 */
#include "enemies/vex_character_ik.h"

namespace enemies {

void VexCharacterIK::onStart() {
    animator = getComponent<rf::Animator>();
}

void VexCharacterIK::onAnimatorIk(int /*layer*/) {
    rf::Animator* a = animator.get();
    if (!a) {
        return;
    }
    // Zero weights hand the head and hand back to the animation.
    if (!ikActive) {
        a->setIkPositionWeight(rf::IkLimb::LeftHand, 0);
        a->setIkRotationWeight(rf::IkLimb::LeftHand, 0);
        a->setLookAtWeight(0);
        return;
    }
    // Each goal is optional; without one, its weights are not touched here.
    if (rf::SceneObject* look = lookObj.get()) {
        a->setLookAtWeight(1);
        a->setLookAtPosition(look->transform().position());
    }
    if (rf::SceneObject* hand = leftHandTarget.get()) {
        a->setIkPositionWeight(rf::IkLimb::LeftHand, 1);
        a->setIkRotationWeight(rf::IkLimb::LeftHand, 1);
        a->setIkPosition(rf::IkLimb::LeftHand, hand->transform().position());
        a->setIkRotation(rf::IkLimb::LeftHand, hand->transform().rotation());
    }
}

}  // namespace enemies
