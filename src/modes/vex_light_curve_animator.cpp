/*
 * Drives a light's intensity, and optionally its range and a material's emission, from one curve.
 * onCreate records the starting values, and onFrame multiplies those by the curve's value, so a
 * factor of 1 gives back the original look. The recorded values must stay untouched while it runs,
 * since they are the base of each frame's result.
 */
#include "modes/vex_light_curve_animator.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace modes {

void VexLightCurveAnimator::onCreate() {
    LightComp = getComponent<rf::Light>();
    if (!LightComp) {
        rf::logWarning(
            "Light curve animator script can\u00b4t find light component on gameobject : " +
            object().name() + " Destroying Component...");
        // This destroys the component itself, so nothing of it may be touched afterwards; hence
        // the return.
        object().scene().destroyImmediate(*this);
        return;
    }
    ActualLightFactor = LightComp->intensity;
    ActualLightRange = LightComp->range;
    if (LightMaterial) {
        ActualLightMaterialFactor = LightMaterial->getFloat("_EmissionFactor");
    }
    randomStart = rf::random::range(0.0f, 0.9f);
}

void VexLightCurveAnimator::onFrame() {
    if (!active || !LightComp) {
        return;
    }
    const float now = rf::Time::time();
    // The offset is added before the speed is applied: at time 10 with randomStart 0.5 and
    // FactorSpeed 2 the curve is read at 21.
    const float factor = LightFactor.evaluate((now + randomStart) * FactorSpeed);
    // Scales the recorded intensity, not the current one; otherwise the factors would multiply up
    // frame after frame.
    LightComp->intensity = ActualLightFactor * factor;
    if (affectRange) {
        LightComp->range = ActualLightRange * factor;
    }
    if (LightMaterial) {
        LightMaterial->setFloat(
            "_EmissionFactor", ActualLightMaterialFactor * LightFactor.evaluate(now * FactorSpeed));
    }
}

void VexLightCurveAnimator::describe(rf::TypeBuilder<VexLightCurveAnimator>& t) {
    t.field("LightComp", &VexLightCurveAnimator::LightComp);
    t.field("LightFactor", &VexLightCurveAnimator::LightFactor);
    t.field("LightMaterial", &VexLightCurveAnimator::LightMaterial);
    t.field("affectRange", &VexLightCurveAnimator::affectRange);
    t.field("ActualLightFactor", &VexLightCurveAnimator::ActualLightFactor);
    t.field("ActualLightMaterialFactor", &VexLightCurveAnimator::ActualLightMaterialFactor);
    t.field("ActualLightRange", &VexLightCurveAnimator::ActualLightRange);
    t.field("FactorSpeed", &VexLightCurveAnimator::FactorSpeed);
    t.field("active", &VexLightCurveAnimator::active);
    t.field("randomStart", &VexLightCurveAnimator::randomStart);
}

}  // namespace modes
