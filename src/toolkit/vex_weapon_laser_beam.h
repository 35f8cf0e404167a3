// VexWeaponLaserBeam: one beam of a laser weapon, a two-point line that fades over its lifetime.
// The weapon pools beams and, per shot, places one at the muzzle, calls Activate and then
// SetPositions with the hit test's ends. The line's colours follow `actualIntensityCurve` over
// the normalised lifetime (all four channels, alpha included); the material's "_Tile" receives
// the beam's length so its texture tiles instead of stretching. When the lifetime is over the
// line is hidden until the next Activate.
#pragma once

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/line_renderer.h"

namespace toolkit {

class VexWeaponLaserBeam : public rf::Component {
  public:
    bool isActive = false;
    float timeToLive = 1.0f;                  // seconds a beam shows
    float actualTimeToLive = 0;               // seconds left
    float startWidth = 0.5f;                  // at the muzzle, before the weapon's width factor
    float endWidth = 0.5f;                    // at the far end, before the width factor
    rf::AnimationCurve actualIntensityCurve;  // intensity over lifetime 0..1
    float curveTime = 0;                      // lifetime elapsed, 0..1
    float actualintensity = 0;
    rf::Ref<rf::LineRenderer> actualLine;
    rf::Color startColor = rf::Color::white();
    rf::Color endColor = rf::Color::white();
    rf::ObjectRef startPointParent;  // the weapon's muzzle; kept, not read

    void InitializeLine(float widthFactor, rf::ObjectRef initialPos);
    void InitializeLine();
    void Activate(float time);
    void SetPositions(rf::Vec3 start, rf::Vec3 end);
    void ResetLaser();

    void onCreate() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexWeaponLaserBeam>& t);
};

}  // namespace toolkit
