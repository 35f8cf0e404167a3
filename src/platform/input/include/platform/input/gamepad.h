// Gamepad controls under the names of SDL's game-controller layout ("a", "start", "dpup",
// "leftx", "righttrigger"). Stick axes read -1..1 with SDL's sign: x is positive to the right,
// y is positive when the stick is pushed DOWN (towards the player). Triggers read 0..1.
#pragma once

#include <cstdint>
#include <string_view>

namespace rf {

// Gamepads the engine tracks at once; players 1-4 use slots 0-3.
inline constexpr int kMaxGamepads = 4;

enum class GamepadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Misc1,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
};
inline constexpr int kGamepadButtonCount = 21;

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxisCount = 6;

// Name lookups (exact, lower case as SDL writes them); false when the name is not a control.
bool parseGamepadButton(std::string_view name, GamepadButton& out);
bool parseGamepadAxis(std::string_view name, GamepadAxis& out);
std::string_view gamepadButtonName(GamepadButton button);
std::string_view gamepadAxisName(GamepadAxis axis);

}  // namespace rf
