/*
 * Turns one JSON line of an input script into events queued on the input system.
 * applyHarnessEvent() picks a handler by the line's type, and the handler reads its fields through
 * a ScriptLine, which logs a fault for a missing or malformed one so that the handler can stop
 * before queueing. Lines that name a UI object or a button operation are first resolved to the
 * centre of that element's laid-out rectangle, then become left mouse button events at that point,
 * so they are hit-tested like other pointer input.
 */
#include "platform/ui/harness_events.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace rf {
namespace {

using nlohmann::json;

// One script line being applied: its type for messages and the systems it needs.
struct ScriptLine {
    // Both members refer into the caller's JSON, so a ScriptLine must not outlive the event it was
    // made from.
    const json& event;
    std::string_view type;

    void fault(std::string_view what) const {
        logError("input script: \"" + std::string(type) + "\" event " + event.dump() + ": " +
                 std::string(what));
    }
    bool number(const char* key, float& out) const {
        const auto it = event.find(key);
        if (it == event.end() || !jsonToFloat(*it, out)) {
            fault(std::string("needs a finite number \"") + key + "\"");
            return false;
        }
        return true;
    }
    // On success `out` views the string inside the event, without a copy; it stays valid only as
    // long as the event does. An empty string counts as missing.
    bool text(const char* key, std::string_view& out) const {
        const auto it = event.find(key);
        if (it == event.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            fault(std::string("needs a non-empty string \"") + key + "\"");
            return false;
        }
        out = it->get_ref<const std::string&>();
        return true;
    }
    // Logs the fault itself, so callers only test for null and return.
    InputSystem* input() const {
        InputSystem* system = inputSystem();
        if (!system) {
            fault("no input system is installed");
        }
        return system;
    }
    UiSystem* ui() const {
        UiSystem* system = uiSystem();
        if (!system) {
            fault("no UI system is installed");
        }
        return system;
    }
};

// A virtual pad's device id: negative, so it never meets the instance id (>= 0) SDL gives a real
// controller in a windowed run.
int64_t virtualPadDevice(int64_t pad) {
    // Pad 0 becomes -1, pad 1 becomes -2, so distinct pads keep distinct ids.
    return -1 - pad;
}

// The axis names SDL writes, and the "trigger" + side spelling some scripts use.
bool padAxisName(std::string_view name, std::string_view& out) {
    GamepadAxis axis{};
    if (name == "triggerleft" || name == "triggerright") {
        axis = name == "triggerleft" ? GamepadAxis::LeftTrigger : GamepadAxis::RightTrigger;
    } else if (!parseGamepadAxis(name, axis)) {
        return false;
    }
    // Both spellings leave as the one name gamepadAxisName() gives, so "triggerleft" and SDL's own
    // name queue the same axis.
    out = gamepadAxisName(axis);
    return true;
}

// A virtual gamepad's hot-plug, button or axis line, queued as the same events the window makes
// of SDL's controller events.
void applyPad(const ScriptLine& line) {
    const auto pad = line.event.find("pad");
    // The order matters: the value is read as an integer only once the field is known to exist and
    // to be one.
    if (pad == line.event.end() || !pad->is_number_integer() || pad->get<int64_t>() < 0 ||
        pad->get<int64_t>() > INT32_MAX) {
        line.fault("needs a pad index \"pad\" >= 0");
        return;
    }
    InputSystem* input = line.input();
    if (!input) {
        return;
    }
    const int64_t device = virtualPadDevice(pad->get<int64_t>());
    std::string_view name;
    if (line.type == "pad_added" || line.type == "pad_removed") {
        input->queue(line.type == "pad_added" ? InputEvent::gamepadConnected(device)
                                              : InputEvent::gamepadDisconnected(device));
    } else if (line.type == "pad_axis") {
        float value = 0;
        if (!line.text("axis", name) || !line.number("value", value)) {
            return;
        }
        std::string_view axis;
        if (!padAxisName(name, axis)) {
            line.fault(
                "\"axis\" is not a gamepad axis (leftx, lefty, rightx, righty, "
                "lefttrigger, righttrigger)");
            return;
        }
        // A value outside the range is refused with a fault, not clamped; -1 and 1 themselves are
        // accepted.
        if (!(value >= -1 && value <= 1)) {
            line.fault("\"value\" must lie in -1..1");
            return;
        }
        // Queues the name padAxisName() produced, not the script's spelling.
        input->queue(InputEvent::gamepadAxis(device, axis, value));
    } else {
        // Only pad_button_down and pad_button_up get here, since applyHarnessEvent() passes no
        // other pad types. The parsed value serves just to check the name; the event carries the
        // name as written.
        GamepadButton button{};
        if (!line.text("button", name)) {
            return;
        }
        if (!parseGamepadButton(name, button)) {
            line.fault("\"button\" is not a gamepad button (a, b, x, y, start, dpup, ...)");
            return;
        }
        input->queue(line.type == "pad_button_down" ? InputEvent::gamepadButtonDown(device, name)
                                                    : InputEvent::gamepadButtonUp(device, name));
    }
}

// Queues a finger event for an id of 0 or more and a mouse event for a negative one, using the
// pointer id scheme of pointer_event.h. Nothing is queued unless the id, both coordinates and the
// input system are all there.
void applyPointer(const ScriptLine& line, PointerPhase phase) {
    float x = 0, y = 0;
    const auto id = line.event.find("id");
    int64_t pointer = 0;
    if (id == line.event.end() || !id->is_number_integer() || !jsonToInteger(*id, pointer)) {
        line.fault("needs an integer \"id\" (>= 0 a finger, < 0 the mouse)");
        return;
    }
    InputSystem* input = line.input();
    if (!line.number("x", x) || !line.number("y", y) || !input) {
        return;
    }
    const Vec2 at{x, y};
    if (pointer >= 0) {
        // Ids beyond the int range are clamped before the cast, so all such ids become the same
        // finger.
        const int finger = static_cast<int>(std::min<int64_t>(pointer, INT32_MAX));
        input->queue(phase == PointerPhase::Down ? InputEvent::fingerDown(finger, at)
                     : phase == PointerPhase::Up ? InputEvent::fingerUp(finger, at)
                                                 : InputEvent::fingerMove(finger, at));
        return;
    }
    // Inverts the mouse's pointer id, -1 - button: -1 gives button 0 (left), -2 gives 1 (right),
    // -3 gives 2 (middle). The subtraction cannot overflow, as even the lowest int64_t maps to the
    // highest. A move ignores the button.
    const int button = static_cast<int>(std::min<int64_t>(-1 - pointer, INT32_MAX));
    input->queue(phase == PointerPhase::Down ? InputEvent::mouseButtonDown(button, at)
                 : phase == PointerPhase::Up ? InputEvent::mouseButtonUp(button, at)
                                             : InputEvent::mouseMove(at));
}

// The centre of `object`'s rectangle, warning when something else would take a pointer there.
bool centreOf(const ScriptLine& line, UiSystem& ui, const SceneObject& object, Vec2& out) {
    UiBox rect;
    // This call lays the UI out afresh, so the centre is right even if elements moved since the
    // last frame.
    if (!ui.screenRectOf(object, rect)) {
        line.fault("\"" + object.name() + "\" is not an element of an enabled canvas");
        return false;
    }
    out = rect.center();
    const SceneObject* receiver = ui.pointerTargetAt(out);
    // An ancestor is an expected receiver, because an icon or label hands its pointer events up to
    // the button holding it. Any other receiver, a child of the object included, gives a warning
    // only: the function still returns true and the caller queues its events.
    if (!receiver || !(receiver == &object || object.isDescendantOf(*receiver))) {
        logWarning("input script: at the centre of \"" + object.name() + "\" the pointer reaches " +
                   (receiver ? "\"" + receiver->name() + "\"" : std::string("nothing")));
    }
    return true;
}

// Queues the down before the up, because a click is completed by an up that follows its down on
// the same receiver. Button 0 is the left one.
void queueClick(InputSystem& input, Vec2 at, bool down, bool up) {
    if (down) {
        input.queue(InputEvent::mouseButtonDown(0, at));
    }
    if (up) {
        input.queue(InputEvent::mouseButtonUp(0, at));
    }
}

// Serves press (down only), release (up only) and click (both).
void applyTargetPress(const ScriptLine& line, bool down, bool up) {
    InputSystem* input = line.input();
    UiSystem* ui = line.ui();
    if (!input || !ui) {
        return;
    }
    // Only a release may omit its target. It then lifts the button wherever the mouse is now,
    // which lets a script press an element, move the pointer and let go there.
    if (!line.event.contains("target") && !down) {
        queueClick(*input, input->state().mousePosition(), false, true);
        return;
    }
    std::string_view name;
    if (!line.text("target", name)) {
        return;
    }
    const SceneObject* object = Engine::exists() ? Engine::get().scene().find(name) : nullptr;
    if (!object) {
        line.fault("no active object is named \"" + std::string(name) + "\"");
        return;
    }
    Vec2 at;
    if (centreOf(line, *ui, *object, at)) {
        queueClick(*input, at, down, up);
    }
}

// Finds a button by the operation it sends, so a script need not know the object's name. It clicks
// through the pointer and does not call UiButton::click(), so an element covering the button
// receives the click instead.
void applyClickOperation(const ScriptLine& line) {
    std::string_view operation;
    InputSystem* input = line.input();
    UiSystem* ui = line.ui();
    if (!line.text("operation", operation) || !input || !ui || !Engine::exists()) {
        return;
    }
    std::vector<UiButton*> buttons;
    Engine::get().scene().findComponents(buttons);
    for (const UiButton* b : buttons) {
        if (b->enabled() && b->interactable && b->isBoundTo(operation)) {
            Vec2 at;
            if (centreOf(line, *ui, b->object(), at)) {
                queueClick(*input, at, true, true);
            }
            // The first match ends the search even when centreOf() failed and nothing was queued;
            // later buttons bound to the same operation are not tried.
            return;
        }
    }
    line.fault("no active, interactable button is bound to \"" + std::string(operation) + "\"");
}

}  // namespace

// The result tells whether the type was recognised, not whether the line worked: a known type with
// bad fields logs a fault and still returns true. False, with nothing logged here, means the event
// is no object, has no string "type" or has a type not handled below.
bool applyHarnessEvent(const json& event) {
    // A non-object gets the end iterator directly, so the next test rejects it without a lookup.
    const auto typeIt = event.is_object() ? event.find("type") : event.end();
    if (typeIt == event.end() || !typeIt->is_string()) {
        return false;
    }
    const std::string& type = typeIt->get_ref<const std::string&>();
    const ScriptLine line{event, type};
    std::string_view name;
    float value = 0;

    if (type == "pointer_down" || type == "pointer_move" || type == "pointer_up") {
        applyPointer(line, type == "pointer_down" ? PointerPhase::Down
                           : type == "pointer_up" ? PointerPhase::Up
                                                  : PointerPhase::Move);
    } else if (type == "key_down" || type == "key_up") {
        // Fetched before the key is checked, so a line that lacks both the system and the key
        // reports both faults.
        InputSystem* input = line.input();
        if (line.text("key", name) && input) {
            input->queue(type == "key_down" ? InputEvent::keyDown(name) : InputEvent::keyUp(name));
        }
    } else if (type == "button_down" || type == "button_up") {
        InputSystem* input = line.input();
        if (line.text("name", name) && input) {
            input->queue(type == "button_down" ? InputEvent::namedButtonDown(name)
                                               : InputEvent::namedButtonUp(name));
        }
    } else if (type == "axis") {
        InputSystem* input = line.input();
        if (line.text("name", name) && line.number("value", value) && input) {
            input->queue(InputEvent::namedAxis(name, value));
        }
    } else if (type == "pad_added" || type == "pad_removed" || type == "pad_axis" ||
               type == "pad_button_down" || type == "pad_button_up") {
        applyPad(line);
    } else if (type == "press" || type == "release" || type == "click") {
        // The two flags are down and up: press gives true, false; release gives false, true; click
        // gives true, true.
        applyTargetPress(line, type != "release", type != "press");
    } else if (type == "click_operation") {
        applyClickOperation(line);
    } else {
        return false;
    }
    return true;
}

}  // namespace rf
