#include "enemies/vex_destroy_timer.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace enemies {

float VexDestroyTimer::evaluate(const std::vector<rf::Vec2>& curve, float t) {
    if (curve.empty()) {
        return rf::clamp01(1 - t);
    }
    if (t <= curve.front().x) {
        return curve.front().y;
    }
    for (size_t i = 1; i < curve.size(); ++i) {
        const rf::Vec2 a = curve[i - 1];
        const rf::Vec2 b = curve[i];
        if (t <= b.x) {
            const float span = b.x - a.x;
            return span > 0 ? rf::lerp(a.y, b.y, (t - a.x) / span) : b.y;
        }
    }
    return curve.back().y;
}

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
            const float alpha = evaluate(FadeCurve, DestroyTime > 0 ? Timer / DestroyTime : 1);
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
