// VexTitleID: one entry of the title menu. It knows its place in the list (`menuID`) and, once
// StartAnim() is called (the entry was selected), scales its object by `scaleCurve` over time.
// The animation never switches itself off: the curve decides whether it settles or pulses. An
// entry without a curve keeps its size.
#pragma once

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexMainMenu;

class VexTitleID : public rf::Component {
  public:
    int menuID = 0;  // entry index in the title menu
    rf::AnimationCurve scaleCurve;
    float animationSpeed = 1;  // curve time per second
    bool animate = false;
    float timer = 0;  // seconds since the last StartAnim()
    rf::Vec3 initialScale = rf::Vec3::one();

    void StartAnim();

    void onCreate() override;
    void onFrame() override;
    // A tap or click on the entry chooses it (the menu this entry belongs to decides what that
    // does), so the title can be played by touch as well.
    void onPointerClick(const rf::PointerEvent& event) override;

    static void describe(rf::TypeBuilder<VexTitleID>& t);
};

}  // namespace modes
