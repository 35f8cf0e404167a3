// What the window reports each frame: keys, mouse, fingers, gamepads, resizes, focus and quit,
// as plain values the input layer reads. Positions are pixels from the bottom-left corner of the
// drawable area, as every screen position in the engine.
#pragma once

#include <cstdint>

namespace rf {

enum class WindowEventType : uint8_t {
    Quit,               // the user or the system asked the application to close
    KeyDown,            // name, repeat
    KeyUp,              // name
    MouseButtonDown,    // button, position
    MouseButtonUp,      // button, position
    MouseMotion,        // position, delta
    MouseWheel,         // delta (x right, y up; in notches)
    FingerDown,         // fingerId, position
    FingerMove,         // fingerId, position, delta
    FingerUp,           // fingerId, position
    Resized,            // width, height: the new drawable size
    FocusLost,          // the window went to the background
    FocusGained,        // the window came back to the foreground
    GamepadAdded,       // gamepadId
    GamepadRemoved,     // gamepadId
    GamepadButtonDown,  // gamepadId, name
    GamepadButtonUp,    // gamepadId, name
    GamepadAxis,        // gamepadId, name, axisValue
};

// Mouse buttons in the engine's numbering.
enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2, Extra1 = 3, Extra2 = 4 };

inline constexpr int kEventNameCapacity = 32;

// One event. Fields that do not apply to the type stay at their defaults.
struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    // Key events: the key's name as SDL names it ("A", "Space", "Left Shift", "5").
    // Gamepad button and axis events: the control's name ("a", "leftx", "righttrigger").
    // Always zero-terminated; empty when it does not apply.
    char name[kEventNameCapacity] = {};
    bool repeat = false;                     // KeyDown: true for auto-repeat of a held key
    MouseButton button = MouseButton::Left;  // mouse button events
    int64_t fingerId = 0;       // finger events: the device's id for this finger while it touches
    float x = 0, y = 0;         // pointer position, pixels from the bottom-left
    float dx = 0, dy = 0;       // motion in pixels (y up) or wheel notches (x right, y up)
    int width = 0, height = 0;  // Resized: drawable size in pixels, > 0
    int32_t gamepadId = -1;     // gamepad events: stable id of the pad while it is connected
    float axisValue = 0;        // GamepadAxis: -1..1 for sticks, 0..1 for triggers
};

}  // namespace rf
