#include "player/shoot_button.h"

#include "platform/core/log.h"
#include "platform/ui/pointer_event.h"

void ShootButton::onCreate() {
    Clicked = false;
}

void ShootButton::press() {
    Pressed = true;
    ++presses_;
}

void ShootButton::release() {
    Pressed = false;
}

void ShootButton::onPointerDown(const rf::PointerEvent&) {
    press();
}

void ShootButton::onPointerUp(const rf::PointerEvent&) {
    release();
}

void ShootButton::onPointerClick(const rf::PointerEvent&) {
    Clicked = true;
    rf::logInfo("CLICKED");
}
