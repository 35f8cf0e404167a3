/*
 * Turns one JSON script event into input events on the input system's queue. The type picks a
 * branch, which reads its fields through ScriptLine and queues something only when all it needs is
 * present; ScriptLine logs what a field or system lacks. Events that name a UI element or an
 * operation are first resolved to a point on the screen, then sent as left mouse button events
 * there.
 */
#include "platform/ui/harness_events.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace rf {
namespace {

using nlohmann::json;

// One script line being applied: its type for messages and the systems it needs.
struct ScriptLine {
    // Both members are borrowed: type views a string inside event, so the JSON value must outlive
    // the line.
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
    // On success out views the string held by the event, without a copy; on failure it is left as
    // it was.
    bool text(const char* key, std::string_view& out) const {
        const auto it = event.find(key);
        if (it == event.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            fault(std::string("needs a non-empty string \"") + key + "\"");
            return false;
        }
        out = it->get_ref<const std::string&>();
        return true;
    }
    // Logs the missing system itself, so callers only test for null.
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

// The sign of the id picks the device: 0 and up are fingers, negative ids are mouse buttons.
void applyPointer(const ScriptLine& line, PointerPhase phase) {
    float x = 0, y = 0;
    const auto id = line.event.find("id");
    int64_t pointer = 0;
    if (id == line.event.end() || !id->is_number_integer() || !jsonToInteger(*id, pointer)) {
        line.fault("needs an integer \"id\" (>= 0 a finger, < 0 the mouse)");
        return;
    }
    // Fetched before the coordinates are checked, so a missing input system is logged even when x
    // or y is faulty too.
    InputSystem* input = line.input();
    if (!line.number("x", x) || !line.number("y", y) || !input) {
        return;
    }
    const Vec2 at{x, y};
    if (pointer >= 0) {
        // The id is read as 64 bits and capped, so a huge value cannot wrap into a negative
        // finger.
        const int finger = static_cast<int>(std::min<int64_t>(pointer, INT32_MAX));
        input->queue(phase == PointerPhase::Down ? InputEvent::fingerDown(finger, at)
                     : phase == PointerPhase::Up ? InputEvent::fingerUp(finger, at)
                                                 : InputEvent::fingerMove(finger, at));
        return;
    }
    // Maps -1 to button 0, -2 to button 1 and so on. Even the lowest 64-bit id does not overflow
    // here, as -1 is subtracted from rather than the id negated. A move carries no button, so
    // there the number goes unused.
    const int button = static_cast<int>(std::min<int64_t>(-1 - pointer, INT32_MAX));
    input->queue(phase == PointerPhase::Down ? InputEvent::mouseButtonDown(button, at)
                 : phase == PointerPhase::Up ? InputEvent::mouseButtonUp(button, at)
                                             : InputEvent::mouseMove(at));
}

// The centre of `object`'s rectangle, warning when something else would take a pointer there.
bool centreOf(const ScriptLine& line, UiSystem& ui, const SceneObject& object, Vec2& out) {
    UiBox rect;
    if (!ui.screenRectOf(object, rect)) {
        line.fault("\"" + object.name() + "\" is not an element of an enabled canvas");
        return false;
    }
    out = rect.center();
    const SceneObject* receiver = ui.pointerTargetAt(out);
    // An ancestor is accepted as receiver because a child may leave the pointer to its parent,
    // such as a label inside a button. Any other receiver only causes the warning: the function
    // still succeeds and the event goes to whatever lies there.
    if (!receiver || !(receiver == &object || object.isDescendantOf(*receiver))) {
        logWarning("input script: at the centre of \"" + object.name() + "\" the pointer reaches " +
                   (receiver ? "\"" + receiver->name() + "\"" : std::string("nothing")));
    }
    return true;
}

// Down is queued before up, so that a click arrives as a press followed by its release.
void queueClick(InputSystem& input, Vec2 at, bool down, bool up) {
    if (down) {
        input.queue(InputEvent::mouseButtonDown(0, at));
    }
    if (up) {
        input.queue(InputEvent::mouseButtonUp(0, at));
    }
}

// Press passes down only, release up only, and click both.
void applyTargetPress(const ScriptLine& line, bool down, bool up) {
    InputSystem* input = line.input();
    UiSystem* ui = line.ui();
    if (!input || !ui) {
        return;
    }
    // Only a release may omit the target, which lets a script let go wherever the mouse is. For
    // press and click a missing target falls through to text(), which logs it.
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

// Clicks the button found by its binding rather than by object name, so a script need not know how
// the UI names it.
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
        // The first match settles the event: the loop returns even if its centre cannot be found,
        // so at most one button is clicked.
        if (b->enabled() && b->interactable && b->isBoundTo(operation)) {
            Vec2 at;
            if (centreOf(line, *ui, b->object(), at)) {
                queueClick(*input, at, true, true);
            }
            return;
        }
    }
    line.fault("no active, interactable button is bound to \"" + std::string(operation) + "\"");
}

}  // namespace

// The result tells only whether the type is known: a recognised event with faulty fields is
// logged, queues nothing and still returns true.
bool applyHarnessEvent(const json& event) {
    // A value that is not an object takes the end iterator and so is refused like one without a
    // type.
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
        InputSystem* input = line.input();
        // The field is tested before the pointer, so its fault is logged even when no input system
        // is installed.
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
    } else if (type == "press" || type == "release" || type == "click") {
        // The two flags are down and up: "click" differs from both names and so sets both.
        applyTargetPress(line, type != "release", type != "press");
    } else if (type == "click_operation") {
        applyClickOperation(line);
    } else {
        return false;
    }
    return true;
}

}  // namespace rf
