#include "player/fixed_touch_field.h"

#include "platform/input/input.h"
#include "platform/ui/pointer_event.h"

void FixedTouchField::onPointerDown(const rf::PointerEvent& event) {
    Pressed = true;
    PointerId = event.pointerId;
    PointerOld = event.position;
}

void FixedTouchField::onPointerUp(const rf::PointerEvent&) {
    Pressed = false;
}

void FixedTouchField::onFrame() {
    if (!Pressed) {
        TouchDist = {0, 0};
        return;
    }
    const rf::Vec2 p = PointerId >= 0 && PointerId < rf::Input::touchCount()
                           ? rf::Input::getTouch(PointerId).position
                           : rf::Input::mousePosition();
    TouchDist = p - PointerOld;
    PointerOld = p;
}
