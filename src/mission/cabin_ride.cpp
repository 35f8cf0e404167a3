/*
 * Drives two cosmetic motions from clocks that advance by frame time and wrap with fmod, which
 * keeps the sine arguments small however long the scene runs. The sway records its local pose at
 * start and rebuilds the pose from that each frame, so offsets never accumulate. The shadow looks
 * up its rectangle and image at start and moves by anchors, as shares of the parent's width.
 */
#include "mission/cabin_ride.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/time.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

}  // namespace

void CabinSway::onStart() {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
}

void CabinSway::onFrame() {
    const float p = period > 0 ? period : 1;
    // Over 35 periods the roll completes 35 cycles, the pitch 25 (35 / 1.4) and the bob 50 (35 /
    // 0.7), so the wrap causes no jump.
    clock_ = std::fmod(clock_ + rf::Time::deltaTime(), p * 35);  // a whole number of each cycle
    const float roll = rollDegrees * std::sin(kTwoPi * clock_ / p);
    const float pitch = pitchDegrees * std::sin(kTwoPi * clock_ / (p * 1.4f));
    const float lift = bob * std::sin(kTwoPi * clock_ / (p * 0.7f));
    transform().setLocalRotation(restRotation_ * rf::Quat::euler(pitch, 0, roll));
    transform().setLocalPosition(restPosition_ + rf::Vec3{0, lift, 0});
}

void RotorShadow::onStart() {
    rect_ = getComponent<rf::UiRect>();
    image_ = getComponent<rf::UiImage>();
}

void RotorShadow::onFrame() {
    rf::UiRect* rect = rect_.get();
    rf::UiImage* image = image_.get();
    if (rect == nullptr || image == nullptr || !(passesPerSecond > 0)) {
        return;
    }
    phase_ = std::fmod(phase_ + rf::Time::deltaTime() * passesPerSecond, 1.0f);
    // The band runs from just off the left edge to just off the right.
    const float x = -0.25f + 1.5f * phase_;
    // At phase 0 x is -0.25 and both anchors clamp to 0, leaving no width; at phase 0.5 the band
    // spans 0.38 to 0.62.
    rect->anchorMin = {rf::clamp01(x - 0.12f), 0};
    rect->anchorMax = {rf::clamp01(x + 0.12f), 1};
    image->color.a = rf::clamp01(strength) * std::sin(phase_ * kTwoPi / 2);
}
