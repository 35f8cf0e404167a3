/*
 * Turns input events into a per-frame picture of keys, mouse, touches, gamepads and named inputs.
 * Each frame starts with beginFrame, which clears the one-frame edges, deltas and wheel while held
 * state carries over; apply then adds the frame's events, and the queries read the result. Mouse
 * and touch changes also feed two shared records, the ordered list of pointer events and the
 * primary pointer. Unknown names and ids out of range are dropped with a warning.
 */
#include "platform/input/input_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace rf {
namespace {

constexpr int kMouseButtonCount = 3;

}  // namespace

// A repeated press while held changes nothing, so `down` marks only the real transition. A press
// and release within one frame leave `held` false but both `down` and `up` set, so a quick tap is
// still seen.
void InputState::Edges::press() {
    if (!held) {
        held = true;
        down = true;
    }
}

// A release without a press before it is ignored and reports no `up`.
void InputState::Edges::release() {
    if (held) {
        held = false;
        up = true;
    }
}

// One entry per known key, so a valid KeyId's index can be used on keys_ directly.
InputState::InputState() : keys_(static_cast<size_t>(keyCount())) {}

InputState::InputState(InputMap map) : InputState() {
    setMap(std::move(map));
}

void InputState::setMap(InputMap map) {
    map_ = std::move(map);
    ++mapGeneration_;
    inputIndex_.clear();
    for (size_t i = 0; i < map_.inputs.size(); ++i) {
        inputIndex_.emplace(map_.inputs[i].name, static_cast<int16_t>(i));
    }
    // Runs parallel to map_.inputs, index for index, so it is rebuilt with each map. Smoothing
    // values and held state of named inputs start afresh.
    named_.assign(map_.inputs.size(), NamedRuntime{});
}

// Call before applying the new frame's events. The first loop has to see the ending frame's edges,
// axes and time step, so it stands ahead of the code that replaces them.
void InputState::beginFrame(float dt) {
    // Settle the frame that ends: its smoothing step and held state become the new start.
    for (size_t i = 0; i < named_.size(); ++i) {
        NamedRuntime& runtime = named_[i];
        const Reading r = read(map_.inputs[i], runtime);
        runtime.valueAtFrameStart = smoothedDigital(map_.inputs[i], runtime, r.digitalTarget);
        runtime.heldAtFrameStart = r.held;
        runtime.injectedButton.down = runtime.injectedButton.up = false;
    }
    // A NaN, infinite or negative step counts as no time passed, which keeps it out of the
    // smoothed values.
    dt_ = std::isfinite(dt) && dt > 0 ? dt : 0;

    for (Edges& k : keys_) {
        k.down = k.up = false;
    }
    for (Edges& b : mouseButtons_) {
        b.down = b.up = false;
    }
    // Covers empty slots too: a pad that disconnected last frame left release edges there that
    // must end now.
    for (Gamepad& pad : gamepads_) {
        for (Edges& b : pad.buttons) {
            b.down = b.up = false;
        }
    }
    mouseFrameStart_ = mousePosition_;
    wheel_ = 0;

    // Drops ended touches by moving the others down in place. `kept` never passes `i`, so nothing
    // unread is overwritten and the order by finger id survives: 0, 1, 2 with 1 ended becomes 0,
    // 2.
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[i].phase != TouchPhase::Ended) {
            touches_[kept] = touches_[i];
            touches_[kept].phase = TouchPhase::Stationary;
            touches_[kept].delta = {};
            ++kept;
        }
    }
    touchCount_ = kept;
    // Only the edges are cleared; a held pointer keeps its id and position across frames.
    primary_.pressed = primary_.released = false;
    pointerEventCount_ = 0;
}

void InputState::apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            applyKey(e.name, e.type == InputEventType::KeyDown);
            break;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp:
            applyMouseButton(e.id, e.position, e.type == InputEventType::MouseButtonDown);
            break;
        case InputEventType::MouseMove:
            moveMouse(e.position);
            addPointerEvent(mousePointerId(0), PointerPhase::Move, e.position);
            break;
        case InputEventType::MouseWheel:
            // Several wheel events in a frame add up, and one NaN would spoil the sum until the
            // next frame.
            if (std::isfinite(e.value)) {
                wheel_ += e.value;
            }
            break;
        case InputEventType::FingerDown:
        case InputEventType::FingerMove:
        case InputEventType::FingerUp:
            applyFinger(e);
            break;
        case InputEventType::GamepadConnected:
        case InputEventType::GamepadDisconnected:
        case InputEventType::GamepadButtonDown:
        case InputEventType::GamepadButtonUp:
        case InputEventType::GamepadAxisMotion:
            applyGamepad(e);
            break;
        case InputEventType::NamedButtonDown:
        case InputEventType::NamedButtonUp:
        case InputEventType::NamedAxisValue:
            applyNamed(e);
            break;
    }
}

// ---- keys and mouse -------------------------------------------------------------------------

KeyId InputState::resolveKey(std::string_view name) const {
    const KeyId key = findKey(name);
    // Warns once per name, so code that polls a misspelled key each frame does not flood the log.
    // The invalid id is still returned, and the key queries read it as not pressed.
    if (!key.valid() && warnedKeys_.find(name) == warnedKeys_.end()) {
        warnedKeys_.emplace(name);
        logWarning("input: no key named \"" + std::string(name) + "\"; it reads as not pressed");
    }
    return key;
}

bool InputState::keyHeld(KeyId key) const {
    return key.valid() && key.index < keyCount() && keys_[size_t(key.index)].held;
}

bool InputState::keyDown(KeyId key) const {
    return key.valid() && key.index < keyCount() && keys_[size_t(key.index)].down;
}

bool InputState::keyUp(KeyId key) const {
    return key.valid() && key.index < keyCount() && keys_[size_t(key.index)].up;
}

bool InputState::mouseButtonHeld(int button) const {
    return button >= 0 && button < kMouseButtonCount && mouseButtons_[size_t(button)].held;
}

bool InputState::mouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtonCount && mouseButtons_[size_t(button)].down;
}

bool InputState::mouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtonCount && mouseButtons_[size_t(button)].up;
}

void InputState::applyKey(std::string_view name, bool down) {
    const KeyId key = findKey(name);
    if (!key.valid()) {
        warnEventOnce("key event for an unknown key", name);
        return;
    }
    Edges& k = keys_[size_t(key.index)];
    down ? k.press() : k.release();
}

void InputState::moveMouse(Vec2 position) {
    if (!mouseSeen_) {
        // The first position is where the mouse is, not a motion from the corner.
        mouseSeen_ = true;
        mouseFrameStart_ = position;
    }
    mousePosition_ = position;
    // The mouse drives the primary pointer unless a finger holds it; finger ids are never
    // negative, so a negative id means the mouse has it already. After a finger lifts, the next
    // mouse motion takes the pointer back.
    if (primary_.pointerId < 0 || !primary_.held) {
        primary_.position = position;
        primary_.pointerId = mousePointerId(0);
    }
}

void InputState::applyMouseButton(int64_t button, Vec2 position, bool down) {
    if (button < 0 || button >= kMouseButtonCount) {
        warnEventOnce("mouse button outside 0..2", std::to_string(button));
        return;
    }
    // Comes first so that a click without a motion event before it still acts at its own position.
    moveMouse(position);
    Edges& b = mouseButtons_[size_t(button)];
    const bool wasHeld = b.held;
    down ? b.press() : b.release();
    // A repeated press or a release without a press gives no pointer event, so a button's Down and
    // Up alternate.
    if (b.held == wasHeld) {
        return;
    }
    const int pointerId = mousePointerId(int(button));
    addPointerEvent(pointerId, down ? PointerPhase::Down : PointerPhase::Up, position);
    // Right and middle buttons have sent their events by now, but only the left one can hold the
    // primary pointer.
    if (button != 0) {
        return;
    }
    // While a finger holds the primary pointer, a left press leaves it alone, and the matching
    // release fails the id test below.
    if (down && !primary_.held) {
        primary_.held = primary_.pressed = true;
        primary_.pointerId = pointerId;
    } else if (!down && primary_.held && primary_.pointerId == pointerId) {
        primary_.held = false;
        primary_.released = true;
    }
}

// ---- touches --------------------------------------------------------------------------------

void InputState::applyFinger(const InputEvent& e) {
    if (e.id < 0 || e.id > INT32_MAX) {
        warnEventOnce("finger id outside 0..2147483647", std::to_string(e.id));
        return;
    }
    const int finger = int(e.id);
    // Touches stay sorted by finger id; `at` is where this finger is or would go.
    int at = 0;
    while (at < touchCount_ && touches_[at].fingerId < finger) {
        ++at;
    }
    const bool listed = at < touchCount_ && touches_[at].fingerId == finger;
    // A finger that lifted this frame is still listed but not down, so it can go down again and
    // reuse its entry.
    const bool down = listed && touches_[at].phase != TouchPhase::Ended;

    if (e.type == InputEventType::FingerDown) {
        if (down) {
            return;
        }
        if (!listed) {
            // Touches that ended this frame count as well, since they keep their place until
            // beginFrame.
            if (touchCount_ == kMaxTouches) {
                warnEventOnce("finger beyond the tracked ten ignored", std::to_string(finger));
                return;
            }
            // Opens a gap at `at` to keep the order; the ranges overlap, so the copy runs from the
            // back. With fingers 1, 4, 7 and a new 5, `at` is 2 and 7 moves to index 3. The check
            // above guarantees the room.
            std::copy_backward(touches_.begin() + at, touches_.begin() + touchCount_,
                               touches_.begin() + touchCount_ + 1);
            ++touchCount_;
        }
        touches_[at] = Touch{finger, e.position, {}, TouchPhase::Began};
        addPointerEvent(finger, PointerPhase::Down, e.position);
        if (!primary_.held) {
            primary_.held = primary_.pressed = true;
            primary_.pointerId = finger;
            primary_.position = e.position;
        }
        return;
    }
    if (!down) {
        return;  // a move or lift of a finger that is not down: nothing to update
    }
    Touch& t = touches_[at];
    // A move to the same spot leaves the touch Stationary and sends no event. A lift goes on
    // regardless.
    if (e.type == InputEventType::FingerMove && e.position == t.position) {
        return;
    }
    // Sums the frame's moves and needs the old position, so it precedes the assignment: x from 10
    // to 14 to 13 gives 4 - 1 = 3.
    t.delta += e.position - t.position;
    t.position = e.position;
    const bool follows = primary_.held && primary_.pointerId == finger;
    if (follows) {
        primary_.position = e.position;
    }
    if (e.type == InputEventType::FingerMove) {
        // A touch that starts and moves in one frame stays Began, so its start is not missed; the
        // delta still holds the motion.
        if (t.phase != TouchPhase::Began) {
            t.phase = TouchPhase::Moved;
        }
        addPointerEvent(finger, PointerPhase::Move, e.position);
        return;
    }
    // Replaces even Began, so a tap within one frame shows in the touch list only as Ended.
    t.phase = TouchPhase::Ended;
    addPointerEvent(finger, PointerPhase::Up, e.position);
    if (follows) {
        primary_.held = false;
        primary_.released = true;
    }
}

void InputState::addPointerEvent(int pointerId, PointerPhase phase, Vec2 position) {
    // Once the list is full, later events are left out of it; touches, buttons and the primary
    // pointer still update.
    if (pointerEventCount_ == kMaxPointerEventsPerFrame) {
        warnEventOnce("more pointer events in one frame than kept", "");
        return;
    }
    pointerEvents_[pointerEventCount_++] = PointerEvent{pointerId, phase, position};
}

// ---- gamepads -------------------------------------------------------------------------------

InputState::Gamepad* InputState::findGamepad(int64_t device) {
    for (Gamepad& pad : gamepads_) {
        // A freed slot keeps its old device id, so `connected` must be tested too.
        if (pad.connected && pad.device == device) {
            return &pad;
        }
    }
    return nullptr;
}

void InputState::applyGamepad(const InputEvent& e) {
    Gamepad* pad = findGamepad(e.id);
    if (e.type == InputEventType::GamepadConnected) {
        // A second connect event for the same device must not take another slot.
        if (pad != nullptr) {
            return;
        }
        for (Gamepad& slot : gamepads_) {
            if (!slot.connected) {
                // Takes the lowest free slot and wipes the edges and axes its last pad left.
                slot = Gamepad{};
                slot.connected = true;
                slot.device = e.id;
                return;
            }
        }
        warnEventOnce("gamepad beyond the four tracked ignored, device", std::to_string(e.id));
        return;
    }
    if (pad == nullptr) {
        warnEventOnce("event for a gamepad that is not connected, device", std::to_string(e.id));
        return;
    }
    switch (e.type) {
        case InputEventType::GamepadDisconnected:
            // Held buttons report their release in this frame; axes return to rest.
            for (Edges& b : pad->buttons) {
                b.release();
            }
            pad->axes = {};
            pad->connected = false;
            break;
        case InputEventType::GamepadButtonDown:
        case InputEventType::GamepadButtonUp: {
            GamepadButton button{};
            if (!parseGamepadButton(e.name, button)) {
                warnEventOnce("unknown gamepad button", e.name);
                return;
            }
            Edges& b = pad->buttons[size_t(button)];
            e.type == InputEventType::GamepadButtonDown ? b.press() : b.release();
            break;
        }
        // Only axis motion gets here: connecting has returned above, and the other gamepad events
        // have their own cases.
        default: {
            GamepadAxis axis{};
            if (!parseGamepadAxis(e.name, axis)) {
                warnEventOnce("unknown gamepad axis", e.name);
                return;
            }
            // Keeps axes within -1 to 1; a value that is not finite reads as rest.
            pad->axes[size_t(axis)] = std::isfinite(e.value) ? clamp(e.value, -1.0f, 1.0f) : 0;
            break;
        }
    }
}

bool InputState::gamepadConnected(int slot) const {
    return slot >= 0 && slot < kMaxGamepads && gamepads_[size_t(slot)].connected;
}

bool InputState::gamepadButtonHeld(int slot, GamepadButton button) const {
    return gamepadConnected(slot) && gamepads_[size_t(slot)].buttons[size_t(button)].held;
}

bool InputState::gamepadButtonDown(int slot, GamepadButton button) const {
    // Checked on the slot alone: a pad that disconnected this frame still reports its releases.
    return slot >= 0 && slot < kMaxGamepads && gamepads_[size_t(slot)].buttons[size_t(button)].down;
}

bool InputState::gamepadButtonUp(int slot, GamepadButton button) const {
    return slot >= 0 && slot < kMaxGamepads && gamepads_[size_t(slot)].buttons[size_t(button)].up;
}

float InputState::gamepadAxis(int slot, GamepadAxis axis) const {
    return gamepadConnected(slot) ? gamepads_[size_t(slot)].axes[size_t(axis)] : 0.0f;
}

void InputState::warnEventOnce(std::string_view what, std::string_view name) const {
    std::string text = "input: ";
    text += what;
    if (!name.empty()) {
        text += " \"";
        text += name;
        text += "\"";
    }
    text += "; event ignored";
    logWarningOnce(text);
}

}  // namespace rf
