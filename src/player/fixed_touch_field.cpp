#include "player/fixed_touch_field.h"

#include "platform/input/input.h"
#include "platform/ui/pointer_event.h"

void FixedTouchField::onPointerDown(const rf::PointerEvent& event) {
    Pressed = true;
    PointerId = event.pointerId;
    PointerOld = event.position;
}

void FixedTouchField::onPointerUp(const rf::PointerEvent& event) {
    if (event.pointerId == PointerId) {
        Pressed = false;
    }
}

namespace {

// Where the pointer is now: its finger found by id (the list shifts when another finger lifts),
// or the mouse. A finger that is gone reads where it was last seen.
rf::Vec2 pointerPosition(int pointerId, rf::Vec2 lastSeen) {
    if (pointerId < 0) {
        return rf::Input::mousePosition();
    }
    for (const rf::Touch& t : rf::Input::touches()) {
        if (t.fingerId == pointerId) {
            return t.position;
        }
    }
    return lastSeen;
}

}  // namespace

void FixedTouchField::onFrame() {
    if (!Pressed) {
        TouchDist = {0, 0};
        return;
    }
    const rf::Vec2 p = pointerPosition(PointerId, PointerOld);
    TouchDist = p - PointerOld;
    PointerOld = p;
}
