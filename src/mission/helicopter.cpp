#include "mission/helicopter.h"

#include "mission/tower_layout.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"

namespace {

// The yaw window, degrees, both ends included.
constexpr float kWindowLow = 20;
constexpr float kWindowHigh = 30;

// The step: fixed options, so that repeated requests are identical and the tween drops them.
constexpr float kStepSeconds = 1.0f;
constexpr float kStepDelay = 0.1f;

}  // namespace

void Helicopter::onCreate() {
    stepped = false;
}

void Helicopter::onFrame() {
    transform().rotate(rf::Vec3::up(), speed * rf::Time::deltaTime(), rf::Space::Self);
    const float yaw = transform().eulerAngles().y;
    if (yaw <= kWindowHigh && !stepped && yaw >= kWindowLow) {
        stepped = true;
        StepDown();
    }
}

void Helicopter::StepDown() {
    rf::Tween::moveBy(object(), {0, -mission::kFloorSpacing, 0}, kStepSeconds, kStepDelay,
                      rf::Ease::InOutExpo, rf::Space::Self);
    stepped = false;
}
