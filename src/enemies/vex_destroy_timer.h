// VexDestroyTimer: removes its object DestroyTime seconds after it starts, optionally fading a
// renderer out along FadeCurve and leaving an effect behind. With UseObjectPooling the object is
// deactivated instead (ready for reuse) and a pre-made effect is shown.
//
// FadeCurve gives the alpha over t = Timer / DestroyTime (a linear fade from 1 to 0 unless
// scene data sets one). The alpha goes to the material's "_Color" and, so that the flat material
// shows it, to its "_TintColor".
#pragma once

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/mesh_renderer.h"

namespace enemies {

class VexDestroyTimer : public rf::Component {
  public:
    bool UseObjectPooling = false;
    rf::ObjectRef ActualDestroyFX;
    float DestroyTime = 1;  // seconds
    rf::ObjectRef DestroyFX;
    rf::ObjectRef DestroyFXPos;
    float Timer = 0;
    bool Fade = false;
    rf::Ref<rf::MeshRenderer> FadeMaterial;
    rf::AnimationCurve FadeCurve = rf::AnimationCurve::linear(0, 1, 1, 0);

    void onStart() override;
    void onFrame() override;
    void DestroyThis();

    static void describe(rf::TypeBuilder<VexDestroyTimer>& t) {
        t.field("UseObjectPooling", &VexDestroyTimer::UseObjectPooling);
        t.field("ActualDestroyFX", &VexDestroyTimer::ActualDestroyFX);
        t.field("DestroyTime", &VexDestroyTimer::DestroyTime);
        t.field("DestroyFX", &VexDestroyTimer::DestroyFX);
        t.field("DestroyFXPos", &VexDestroyTimer::DestroyFXPos);
        t.field("Timer", &VexDestroyTimer::Timer).field("Fade", &VexDestroyTimer::Fade);
        t.field("FadeMaterial", &VexDestroyTimer::FadeMaterial);
        t.field("FadeCurve", &VexDestroyTimer::FadeCurve);
        t.op("DestroyThis", &VexDestroyTimer::DestroyThis);
    }
};

}  // namespace enemies
