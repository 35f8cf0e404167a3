// RebindButton: one control of the settings screen's key rows. Clicked (by name: Listen), it
// waits for the next key (or right or middle mouse button) — or, for the gamepad column, the next
// gamepad button — and gives it to `input` in place of that device's binding, saved in the
// player's bindings file. Escape (or the gamepad's back button) cancels. Its label shows the
// current binding, or "PRESS A KEY" / "PRESS A BUTTON" while it waits.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/input/input_map.h"
#include "platform/ui/ui_text.h"

class RebindButton : public rf::Component {
  public:
    std::string input;     // the named input of the input map ("Reload")
    bool gamepad = false;  // false: keys and mouse buttons; true: gamepad buttons
    rf::Ref<rf::UiText> label;
    bool listening = false;

    void Listen();

    void onFrame() override;
    void onDisable() override;

    static void describe(rf::TypeBuilder<RebindButton>& t) {
        t.field("input", &RebindButton::input).field("gamepad", &RebindButton::gamepad);
        t.field("label", &RebindButton::label).field("listening", &RebindButton::listening);
        t.op("Listen", &RebindButton::Listen);
    }

  private:
    bool pressedControl(rf::InputBinding& out, bool& cancel) const;
    int64_t listenFrom_ = 0;
};
