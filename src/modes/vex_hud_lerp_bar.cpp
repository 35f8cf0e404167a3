/*
 * Keeps this bar's scale trailing the reference: each frame ActualScale closes deltaTime x Speed
 * of the remaining gap, e.g. 0.02 s at Speed 2 closes 4%, so it slows as it nears.
 */
#include "modes/vex_hud_lerp_bar.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace modes {

void VexHUDLerpBar::onCreate() {
    if (rf::SceneObject* reference = ReferenceGO.get()) {
        transform().setLocalScale(reference->transform().localScale());
    }
}

void VexHUDLerpBar::onFrame() {
    rf::SceneObject* reference = ReferenceGO.get();
    if (!reference) {
        return;
    }
    ActualScale =
        rf::lerp(ActualScale, reference->transform().localScale(), rf::Time::deltaTime() * Speed);
    transform().setLocalScale(ActualScale);
}

}  // namespace modes
