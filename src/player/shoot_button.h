// ShootButton: the on-screen fire button. It reports whether it is held and whether it was tapped
// since the gun last cleared the tap, and counts its presses, so a gun that fires once per press
// sees a press even when it is lifted within the same frame. The guns hold a reference to it. It
// takes the UI's pointer events of its element (it needs a UiImage or UiText there to be hit).
// Several fingers may press it; the first lift releases it. The `fireInput` of the input map (a
// gamepad's right trigger, Left Ctrl) presses it too: held while held, a tap when released.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class ShootButton : public rf::Component {
  public:
    bool Pressed = false;  // a pointer is down on the button
    bool Clicked = false;  // a press and release on the button since the reader last cleared it
    std::string fireInput = "Shoot";

    // A press and a release of the button, as its pointer events make them.
    void press();
    void release();
    // Presses since creation; a reader compares it with the count it saw last.
    int presses() const { return presses_; }

    void onCreate() override;
    void onPointerDown(const rf::PointerEvent& event) override;
    void onPointerUp(const rf::PointerEvent& event) override;
    void onPointerClick(const rf::PointerEvent& event) override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<ShootButton>& t) {
        t.field("Pressed", &ShootButton::Pressed).field("Clicked", &ShootButton::Clicked);
        t.field("fireInput", &ShootButton::fireInput);
    }

  private:
    int presses_ = 0;
    bool pointerHeld_ = false;
    bool inputHeld_ = false;
};
