#include "player/shoot_button.h"

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_event.h"

void ShootButton::onCreate() {
    Clicked = false;
}

void ShootButton::onPointerDown(const rf::PointerEvent&) {
    pointerHeld_ = true;
    Pressed = true;
}

void ShootButton::onPointerUp(const rf::PointerEvent&) {
    pointerHeld_ = false;
    Pressed = inputHeld_;
}

void ShootButton::onPointerClick(const rf::PointerEvent&) {
    Clicked = true;
    rf::logInfo("CLICKED");
}

void ShootButton::onFrame() {
    const bool held = !fireInput.empty() && rf::Input::getButton(fireInput);
    if (held == inputHeld_) {
        return;
    }
    inputHeld_ = held;
    Pressed = held || pointerHeld_;
    if (!held) {
        Clicked = true;  // a pull and release of the trigger is a tap
    }
}
