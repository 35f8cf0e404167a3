/*
 * Merges pointer events and a polled input into one held flag, one tap flag and a press counter.
 * Each source remembers its own hold, so letting go of one does not release the button while the
 * other is still down.
 */
#include "player/shoot_button.h"

#include "platform/core/log.h"
#include "platform/input/input.h"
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
    pointerHeld_ = true;
    press();
}

void ShootButton::onPointerUp(const rf::PointerEvent&) {
    pointerHeld_ = false;
    if (!inputHeld_) {
        release();
    }
}

void ShootButton::onPointerClick(const rf::PointerEvent&) {
    Clicked = true;
    rf::logInfo("CLICKED");
}

void ShootButton::onFrame() {
    const bool held = !fireInput.empty() && rf::Input::getButton(fireInput);
    // Only changes count, so holding the input for many frames adds a single press.
    if (held == inputHeld_) {
        return;
    }
    inputHeld_ = held;
    if (held) {
        press();
        return;
    }
    if (!pointerHeld_) {
        release();
    }
    Clicked = true;  // a pull and release of the trigger is a tap
}
