/*
 * Counts frame time up to DestroyTime and then retires the object in one of two ways chosen by
 * UseObjectPooling. The pooled way builds its effect at start, hidden, and at the end just moves
 * and shows it. The other way creates the effect at the end and destroys the object.
 */
#include "enemies/vex_destroy_timer.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace enemies {

void VexDestroyTimer::onStart() {
    if (!UseObjectPooling) {
        return;
    }
    const rf::SceneObject* fx = DestroyFX.get();
    const rf::SceneObject* at = DestroyFXPos.get();
    if (fx && at) {
        rf::SceneObject& clone =
            rf::instantiate(*fx, at->transform().position(), rf::Quat::identity());
        clone.setActive(false);
        ActualDestroyFX = &clone;
    }
}

void VexDestroyTimer::onFrame() {
    Timer += rf::Time::deltaTime();
    if (Fade) {
        if (rf::MeshRenderer* r = FadeMaterial.get()) {
            // A DestroyTime of zero or less cannot be divided by, so the curve is then read at its
            // end, 1. Otherwise 0.5 s into a 2 s life reads it at 0.25.
            const float alpha = FadeCurve.evaluate(DestroyTime > 0 ? Timer / DestroyTime : 1);
            r->setColor("_Color", {1, 1, 1, alpha});
            r->setColor("_TintColor", {1, 1, 1, alpha});
        }
    }
    if (Timer > DestroyTime) {
        DestroyThis();
    }
}

void VexDestroyTimer::DestroyThis() {
    const rf::SceneObject* at = DestroyFXPos.get();
    if (!UseObjectPooling) {
        if (const rf::SceneObject* fx = DestroyFX.get(); fx && at) {
            rf::instantiate(*fx, at->transform().position(), rf::Quat::identity());
        }
        rf::destroy(object());
        return;
    }
    if (rf::SceneObject* fx = ActualDestroyFX.get(); fx && at) {
        fx->transform().setPosition(at->transform().position());
        fx->setActive(true);
    }
    object().setActive(false);
}

}  // namespace enemies
