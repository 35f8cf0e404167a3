// ShootButton: the on-screen fire button. It reports whether it is held and whether it was tapped
// since the gun last cleared the tap; the guns hold a reference to it and read both flags. It
// takes the UI's pointer events of its element (it needs a UiImage or UiText there to be hit)
// Several fingers may press it; the first lift releases it. The `fireInput` of the input map (a
// gamepad's right trigger, Left Ctrl) presses it too: held while held, a tap when released.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

#include <string>

class ShootButton : public rf::Component {
  public:
    bool Pressed = false;  // a pointer is down on the button
    bool Clicked = false;  // a press and release on the button since the reader last cleared it
    std::string fireInput = "Shoot";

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
    bool pointerHeld_ = false;
    bool inputHeld_ = false;
};
