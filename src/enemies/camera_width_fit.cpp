/*
 * Each late frame recomputes the camera's vertical angle from its current aspect, so turning the
 * phone takes effect without an event.
 */
#include "enemies/camera_width_fit.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace enemies {

float CameraWidthFit::fittedFov(float verticalFov, float referenceAspect, float aspect,
                                float maxFov) {
    if (aspect <= 0 || referenceAspect <= 0 || aspect >= referenceAspect) {
        return verticalFov;
    }
    // For 50 degrees, 16:9 and a square screen, tan 25 = 0.466 becomes 0.829, about 79 degrees.
    const float halfTan = std::tan(verticalFov * 0.5f * rf::kDegToRad) * referenceAspect / aspect;
    return std::min(2 * std::atan(halfTan) * rf::kRadToDeg, maxFov);
}

void CameraWidthFit::onLateFrame() {
    if (auto* camera = object().getComponent<rf::Camera>()) {
        camera->fieldOfView = fittedFov(verticalFov, referenceAspect, camera->aspect(), maxFov);
    }
}

}  // namespace enemies
