// VexDestroyTimer: removes its object DestroyTime seconds after it starts, optionally fading a
// renderer out along FadeCurve and leaving an effect behind. With UseObjectPooling the object is
// deactivated instead (ready for reuse) and a pre-made effect is shown.
//
// FadeCurve is a list of (t, alpha) keys over t = Timer / DestroyTime, read linearly between
// keys and held beyond the ends; an empty curve fades linearly from 1 to 0. The alpha goes to
// the material's "_Color" and, so that the flat material shows it, to its "_TintColor".
#pragma once

#include <vector>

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
    std::vector<rf::Vec2> FadeCurve;

    // The curve's value at t (see above).
    static float evaluate(const std::vector<rf::Vec2>& curve, float t);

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
