// FixedTouchField: a screen area (the element named "CameraLook") that reports how far the finger
// or mouse that pressed it moved since the previous frame. The first-person controller turns
// that drag into look increments. It takes the UI's pointer down and up of its element (it needs
// a UiImage there, alpha 0 is fine) and measures the drag in its per-frame step.
//
// The pointer is followed by id: the touch with that finger id, whatever its place in the touch
// list, so lifting another finger never moves the view; a mouse pointer (negative id) reads the
// mouse position. Only that pointer's up releases the field.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class FixedTouchField : public rf::Component {
  public:
    rf::Vec2 TouchDist;   // pixels moved since the previous frame; (0, 0) while released
    rf::Vec2 PointerOld;  // pixels, the pointer position of the previous frame
    int PointerId = 0;    // the pointer that pressed the field (>= 0 finger, < 0 mouse)
    bool Pressed = false;

    void onPointerDown(const rf::PointerEvent& event) override;
    void onPointerUp(const rf::PointerEvent& event) override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<FixedTouchField>& t) {
        t.field("TouchDist", &FixedTouchField::TouchDist);
        t.field("PointerOld", &FixedTouchField::PointerOld);
        t.field("PointerId", &FixedTouchField::PointerId);
        t.field("Pressed", &FixedTouchField::Pressed);
    }
};
