// VexLightAnimator: flashes its object's light and lets it fade. AnimateLight(true) sets the
// intensity factor to `initialFactor`; each frame it then falls by `Timer` per second until it
// reaches `EndFactor`. Weapons call it on every shot and melee attack.
// By name: AnimateLight (bool).
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexLightAnimator : public rf::Component {
  public:
    float Factor = 0;         // current intensity
    float initialFactor = 2;  // intensity at the flash
    float EndFactor = 0;      // the fade stops here
    float Timer = 1;          // intensity lost per second
    bool Animate = false;

    void AnimateLight(bool AnimateLight);
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexLightAnimator>& t) {
        t.field("Factor", &VexLightAnimator::Factor);
        t.field("initialFactor", &VexLightAnimator::initialFactor);
        t.field("EndFactor", &VexLightAnimator::EndFactor).field("Timer", &VexLightAnimator::Timer);
        t.field("Animate", &VexLightAnimator::Animate);
        t.op("AnimateLight", &VexLightAnimator::AnimateLight);
    }
};

}  // namespace modes
