// VexLightCurveAnimator: makes a light flicker or pulse along a curve over time (fires, alarms,
// neon), optionally with its range and a material's "_EmissionFactor". Each light starts at a
// random place on the curve so that a row of them does not beat in step. On an object without a
// light it warns once and removes itself.
#pragma once

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace modes {

class VexLightCurveAnimator : public rf::Component {
  public:
    rf::Ref<rf::Light> LightComp;
    rf::AnimationCurve LightFactor;           // intensity factor over time
    rf::Ref<rf::MeshRenderer> LightMaterial;  // renderer whose "_EmissionFactor" follows
    bool affectRange = false;
    float ActualLightFactor = 0;          // the light's intensity at creation
    float ActualLightMaterialFactor = 0;  // the material's "_EmissionFactor" at creation
    float ActualLightRange = 0;           // the light's range at creation
    float FactorSpeed = 1;
    bool active = true;
    float randomStart = 0;  // seconds added to the light's curve time, 0..0.9

    void onCreate() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexLightCurveAnimator>& t);
};

}  // namespace modes
