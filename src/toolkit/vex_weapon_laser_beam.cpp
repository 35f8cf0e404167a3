/*
 * Shows one laser shot as a line between two points, tinted each frame from a curve and hidden
 * once its countdown runs out. Activate starts the beam, SetPositions lays it out, and onFrame
 * counts down, recolours and finally calls ResetLaser. They share the cached line renderer, and
 * without one nothing is drawn.
 */
#include "toolkit/vex_weapon_laser_beam.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace toolkit {

void VexWeaponLaserBeam::onCreate() {
    actualLine = getComponent<rf::LineRenderer>();
}

// Widths are multiplied from the unscaled fields, so a repeated call replaces the width instead of
// compounding it: 0.5 at factor 2 gives 1 each time.
void VexWeaponLaserBeam::InitializeLine(float widthFactor, rf::ObjectRef initialPos) {
    actualLine = getComponent<rf::LineRenderer>();
    if (rf::LineRenderer* line = actualLine.get()) {
        line->startWidth = startWidth * widthFactor;
        line->endWidth = endWidth * widthFactor;
    }
    startPointParent = initialPos;
}

void VexWeaponLaserBeam::InitializeLine() {
    actualLine = getComponent<rf::LineRenderer>();
}

void VexWeaponLaserBeam::Activate(float time) {
    if (!actualLine) {
        InitializeLine();
    }
    // ResetLaser hides the line and clears isActive, so it has to run before both are switched on
    // below.
    ResetLaser();
    isActive = true;
    timeToLive = time;
    if (rf::LineRenderer* line = actualLine.get()) {
        line->setEnabled(true);
    }
}

void VexWeaponLaserBeam::SetPositions(rf::Vec3 start, rf::Vec3 end) {
    rf::LineRenderer* line = actualLine.get();
    if (!line) {
        return;
    }
    line->setPositionCount(2);
    line->setPosition(0, start);
    line->setPosition(1, end);
    line->properties.setFloat("_Tile", rf::distance(start, end));
}

void VexWeaponLaserBeam::ResetLaser() {
    actualTimeToLive = timeToLive;
    isActive = false;
    curveTime = 0;
    if (rf::LineRenderer* line = actualLine.get()) {
        line->setEnabled(false);
        line->startColor = startColor;
        line->endColor = endColor;
    }
}

void VexWeaponLaserBeam::onFrame() {
    rf::LineRenderer* line = actualLine.get();
    if (!isActive || !line) {
        return;
    }
    // Tested before the subtraction, so the frame that uses up the time is still drawn and the
    // line is hidden on the next one.
    if (actualTimeToLive <= 0) {
        ResetLaser();
        return;
    }
    const float dt = rf::Time::deltaTime();
    actualTimeToLive -= dt;
    // Advances by the frame's share of the lifetime: 0.1 s of 0.5 s adds 0.2. A zero lifetime adds
    // 1, which reaches the curve's end at once and avoids the division.
    curveTime += timeToLive > 0 ? dt / timeToLive : 1.0f;
    actualintensity = actualIntensityCurve.evaluate(curveTime);
    line->startColor = startColor * actualintensity;
    line->endColor = endColor * actualintensity;
}

void VexWeaponLaserBeam::describe(rf::TypeBuilder<VexWeaponLaserBeam>& t) {
    t.field("isActive", &VexWeaponLaserBeam::isActive);
    t.field("timeToLive", &VexWeaponLaserBeam::timeToLive);
    t.field("actualTimeToLive", &VexWeaponLaserBeam::actualTimeToLive);
    t.field("startWidth", &VexWeaponLaserBeam::startWidth);
    t.field("endWidth", &VexWeaponLaserBeam::endWidth);
    t.field("actualIntensityCurve", &VexWeaponLaserBeam::actualIntensityCurve);
    t.field("curveTime", &VexWeaponLaserBeam::curveTime);
    t.field("actualintensity", &VexWeaponLaserBeam::actualintensity);
    t.field("actualLine", &VexWeaponLaserBeam::actualLine);
    t.field("startColor", &VexWeaponLaserBeam::startColor);
    t.field("endColor", &VexWeaponLaserBeam::endColor);
    t.field("startPointParent", &VexWeaponLaserBeam::startPointParent);
    t.op("ResetLaser", &VexWeaponLaserBeam::ResetLaser);
}

}  // namespace toolkit
