// VexEnvironmentZone: on a trigger volume tagged "EnvZone"; a top-down character entering it
// sets its camera's target height to CameraHeight (the character reads the field by name).
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexEnvironmentZone : public rf::Component {
  public:
    float CameraHeight = 1;

    static void describe(rf::TypeBuilder<VexEnvironmentZone>& t) {
        t.field("CameraHeight", &VexEnvironmentZone::CameraHeight);
    }
};

}  // namespace modes
