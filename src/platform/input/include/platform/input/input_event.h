// One input event as the window code (from SDL) or the test harness hands it to InputState.
// Events are plain values; build them with the named constructors below.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/math.h"

namespace rf {

enum class InputEventType : uint8_t {
    KeyDown,              // name: key name as SDL writes it ("A", "Left Shift", "Escape", "1")
    KeyUp,                // name: as KeyDown
    MouseButtonDown,      // id: button, 0 left, 1 right, 2 middle; position: pixels
    MouseButtonUp,        // as MouseButtonDown
    MouseMove,            // position: pixels
    MouseWheel,           // value: vertical wheel steps this event, positive away from the user
    FingerDown,           // id: finger id >= 0 (see FingerNumbering); position: pixels
    FingerMove,           // as FingerDown
    FingerUp,             // as FingerDown
    GamepadConnected,     // id: the device's id, stable while it stays connected
    GamepadDisconnected,  // id: as GamepadConnected
    GamepadButtonDown,    // id: device; name: control name ("a", "start", "dpup")
    GamepadButtonUp,      // as GamepadButtonDown
    GamepadAxisMotion,    // id: device; name: axis name ("leftx"); value: -1..1 (triggers 0..1)
    NamedButtonDown,      // name: an input of the input map, pressed from outside (test harness)
    NamedButtonUp,        // as NamedButtonDown
    NamedAxisValue,       // name: an input of the input map; value: held until the next one
};

// Positions are screen pixels from the bottom-left corner of the window.
struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    // Key, gamepad control or input name. Points into caller storage and is read only during
    // InputState::apply, so events cost no allocation.
    std::string_view name;
    int64_t id = 0;   // mouse button, finger id or gamepad device id (see the type)
    Vec2 position;    // mouse and finger events, pixels
    float value = 0;  // wheel steps, gamepad axis or named axis value

    static InputEvent keyDown(std::string_view key) { return make(InputEventType::KeyDown, key); }
    static InputEvent keyUp(std::string_view key) { return make(InputEventType::KeyUp, key); }
    static InputEvent mouseButtonDown(int button, Vec2 pos) {
        return make(InputEventType::MouseButtonDown, {}, button, pos);
    }
    static InputEvent mouseButtonUp(int button, Vec2 pos) {
        return make(InputEventType::MouseButtonUp, {}, button, pos);
    }
    static InputEvent mouseMove(Vec2 pos) { return make(InputEventType::MouseMove, {}, 0, pos); }
    static InputEvent mouseWheel(float steps) {
        return make(InputEventType::MouseWheel, {}, 0, {}, steps);
    }
    static InputEvent fingerDown(int finger, Vec2 pos) {
        return make(InputEventType::FingerDown, {}, finger, pos);
    }
    static InputEvent fingerMove(int finger, Vec2 pos) {
        return make(InputEventType::FingerMove, {}, finger, pos);
    }
    static InputEvent fingerUp(int finger, Vec2 pos) {
        return make(InputEventType::FingerUp, {}, finger, pos);
    }
    static InputEvent gamepadConnected(int64_t device) {
        return make(InputEventType::GamepadConnected, {}, device);
    }
    static InputEvent gamepadDisconnected(int64_t device) {
        return make(InputEventType::GamepadDisconnected, {}, device);
    }
    static InputEvent gamepadButtonDown(int64_t device, std::string_view button) {
        return make(InputEventType::GamepadButtonDown, button, device);
    }
    static InputEvent gamepadButtonUp(int64_t device, std::string_view button) {
        return make(InputEventType::GamepadButtonUp, button, device);
    }
    static InputEvent gamepadAxis(int64_t device, std::string_view axis, float value) {
        return make(InputEventType::GamepadAxisMotion, axis, device, {}, value);
    }
    static InputEvent namedButtonDown(std::string_view input) {
        return make(InputEventType::NamedButtonDown, input);
    }
    static InputEvent namedButtonUp(std::string_view input) {
        return make(InputEventType::NamedButtonUp, input);
    }
    static InputEvent namedAxis(std::string_view input, float value) {
        return make(InputEventType::NamedAxisValue, input, 0, {}, value);
    }

  private:
    static InputEvent make(InputEventType type, std::string_view name, int64_t id = 0,
                           Vec2 position = {}, float value = 0) {
        InputEvent e;
        e.type = type;
        e.name = name;
        e.id = id;
        e.position = position;
        e.value = value;
        return e;
    }
};

}  // namespace rf
