/*
 * Fades a light in a straight line after AnimateLight(true): from a Factor of 2 with Timer 1 it
 * reaches an EndFactor of 0 in about two seconds.
 */
#include "modes/vex_light_animator.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/light.h"

namespace modes {

void VexLightAnimator::AnimateLight(bool AnimateLight) {
    Animate = AnimateLight;
    Factor = initialFactor;
}

void VexLightAnimator::onFrame() {
    if (!Animate) {
        return;
    }
    Factor -= Timer * rf::Time::deltaTime();
    if (rf::Light* light = getComponent<rf::Light>()) {
        // Factor itself may drop below zero; the light's intensity does not.
        light->intensity = Factor > 0 ? Factor : 0;
    }
    if (Factor <= EndFactor) {
        Animate = false;
    }
}

}  // namespace modes
