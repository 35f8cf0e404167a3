// CameraWidthFit: keeps a camera's horizontal view on screens narrower than its reference shape.
// On a screen of the reference aspect or wider the camera keeps `verticalFov`; on a narrower one
// (a phone held upright) its vertical angle widens so that it still sees as far to the sides as
// at the reference aspect. The top-down rigs use it so that every player stays in view however
// the phone is held.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace enemies {

class CameraWidthFit : public rf::Component {
  public:
    float verticalFov = 50;             // degrees at the reference aspect or wider, 1..179
    float referenceAspect = 16.0f / 9;  // width / height, > 0
    float maxFov = 120;                 // degrees, the widest vertical angle it goes to

    // The vertical angle that shows the reference width at `aspect`.
    static float fittedFov(float verticalFov, float referenceAspect, float aspect, float maxFov);

    void onLateFrame() override;

    static void describe(rf::TypeBuilder<CameraWidthFit>& t) {
        t.field("verticalFov", &CameraWidthFit::verticalFov);
        t.field("referenceAspect", &CameraWidthFit::referenceAspect);
        t.field("maxFov", &CameraWidthFit::maxFov);
    }
};

}  // namespace enemies
