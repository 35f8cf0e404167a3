// VexHUDLerpBar: a bar that follows a reference bar's scale with a lag (the pale "damage taken"
// strip behind a health bar).
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexHUDLerpBar : public rf::Component {
  public:
    rf::ObjectRef ReferenceGO;  // the bar to follow
    float Speed = 1;            // share of the gap closed per second
    rf::Vec3 ActualScale = rf::Vec3::one();

    void onCreate() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexHUDLerpBar>& t) {
        t.field("ReferenceGO", &VexHUDLerpBar::ReferenceGO).field("Speed", &VexHUDLerpBar::Speed);
        t.field("ActualScale", &VexHUDLerpBar::ActualScale);
    }
};

}  // namespace modes
