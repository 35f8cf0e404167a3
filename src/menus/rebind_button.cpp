/*
 * Polls the devices for one new control and gives it to the named input. Listen starts the wait,
 * onFrame asks pressedControl each frame while it lasts, and a hit goes to the user bindings,
 * whose map is then set on the input system. The label belongs to Listen during the wait, for the
 * prompt, and to onFrame at other times, for the binding's name.
 */
#include "menus/rebind_button.h"

#include "platform/core/time.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_system.h"
#include "platform/input/keys.h"
#include "platform/input/user_bindings.h"

namespace {

// Looked up by name on the first call and kept, so the polling does not search again every frame.
const rf::KeyId& escapeKey() {
    static const rf::KeyId key = rf::findKey("Escape");
    return key;
}

}  // namespace

void RebindButton::Listen() {
    listening = true;
    // The press that asked to listen is not the new binding.
    listenFrom_ = rf::Time::frameCount() + 1;
    if (rf::UiText* t = label.get()) {
        t->text = gamepad ? "PRESS A BUTTON" : "PRESS A KEY";
    }
}

void RebindButton::onDisable() {
    // Otherwise a row hidden while waiting would still be waiting when shown again, and take the
    // next key.
    listening = false;
}

// True means `out` holds the control found. False means nothing yet or, with `cancel` set, that
// the wait should end. `cancel` is never cleared here, so the caller must pass it in as false.
bool RebindButton::pressedControl(rf::InputBinding& out, bool& cancel) const {
    // The settings run inside a paused game too: read the device state, not the game's input.
    const rf::InputSystem* system = rf::inputSystem();
    if (system == nullptr) {
        return false;
    }
    const rf::InputState& state = system->state();
    if (!gamepad) {
        // Tested before the scan, which would otherwise find Escape and bind it.
        if (state.keyDown(escapeKey())) {
            cancel = true;
            return false;
        }
        for (int k = 0; k < rf::keyCount(); ++k) {
            if (state.keyDown(rf::KeyId{int16_t(k)})) {
                out = {rf::BindingSource::Key, uint16_t(k)};
                return true;
            }
        }
        // The left button clicks the screen's buttons: only the others can be bound here.
        for (int button = 1; button <= 2; ++button) {
            if (state.mouseButtonDown(button)) {
                out = {rf::BindingSource::MouseButton, uint16_t(button)};
                return true;
            }
        }
        return false;
    }
    for (int slot = 0; slot < rf::kMaxGamepads; ++slot) {
        // Comes before this slot's other buttons, so Back cancels instead of being bound. Slots
        // are read in order: a button down on slot 0 wins over Back on slot 1.
        if (state.gamepadButtonDown(slot, rf::GamepadButton::Back)) {
            cancel = true;
            return false;
        }
        for (int b = 0; b < rf::kGamepadButtonCount; ++b) {
            if (state.gamepadButtonDown(slot, rf::GamepadButton(b))) {
                out = {rf::BindingSource::GamepadButton, uint16_t(b)};
                return true;
            }
        }
    }
    return false;
}

void RebindButton::onFrame() {
    rf::UserBindings* bindings = rf::userBindings();
    // A Listen in frame 120 sets listenFrom_ to 121, so the devices are first read in frame 121.
    if (listening && rf::Time::frameCount() >= listenFrom_) {
        rf::InputBinding binding;
        bool cancel = false;
        if (pressedControl(binding, cancel)) {
            listening = false;
            // The wait is over even if rebind refuses the control; the map then stays unset and
            // the label below shows the binding still in force.
            if (bindings != nullptr && bindings->rebind(input, binding)) {
                if (rf::InputSystem* system = rf::inputSystem()) {
                    system->setMap(bindings->map());
                }
            }
        } else if (cancel) {
            listening = false;
        }
    }
    if (listening) {
        return;
    }
    rf::UiText* t = label.get();
    if (t == nullptr) {
        return;
    }
    const std::string shown =
        bindings != nullptr ? bindings->label(input, gamepad ? rf::BindingDevice::Gamepad
                                                             : rf::BindingDevice::KeyboardAndMouse)
                            : std::string("-");
    if (t->text != shown) {
        t->text = shown;
    }
}
