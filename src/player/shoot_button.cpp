#include "player/shoot_button.h"

#include "platform/core/log.h"
#include "platform/ui/pointer_event.h"

void ShootButton::onCreate() {
    Clicked = false;
}

void ShootButton::onPointerDown(const rf::PointerEvent&) {
    Pressed = true;
}

void ShootButton::onPointerUp(const rf::PointerEvent&) {
    Pressed = false;
}

void ShootButton::onPointerClick(const rf::PointerEvent&) {
    Clicked = true;
    rf::logInfo("CLICKED");
}
