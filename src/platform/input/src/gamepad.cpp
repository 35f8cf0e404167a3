/*
 * Converts gamepad control names to enumerators and back through two tables indexed by the
 * enumerator's value. Parsing searches a table for an exact match and casts the index it found,
 * while naming indexes the same table directly. The two directions therefore agree, and both
 * depend on the tables keeping the order of the enumerations.
 */
#include "platform/input/gamepad.h"

#include <array>

namespace rf {
namespace {

// In enumeration order, as SDL_GameControllerGetStringForButton / ...ForAxis name them.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {"a",
                                                                            "b",
                                                                            "x",
                                                                            "y",
                                                                            "back",
                                                                            "guide",
                                                                            "start",
                                                                            "leftstick",
                                                                            "rightstick",
                                                                            "leftshoulder",
                                                                            "rightshoulder",
                                                                            "dpup",
                                                                            "dpdown",
                                                                            "dpleft",
                                                                            "dpright",
                                                                            "misc1",
                                                                            "paddle1",
                                                                            "paddle2",
                                                                            "paddle3",
                                                                            "paddle4",
                                                                            "touchpad"};
// An entry's position is its axis value: "rightx" at index 2 parses to the enumerator with value
// 2, so moving a name would change which axis it selects.
constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

}  // namespace

// The match is case-sensitive: "a" is found at index 0, "A" is not. On failure `out` keeps its old
// value, so check the result before using it.
bool parseGamepadButton(std::string_view name, GamepadButton& out) {
    for (size_t i = 0; i < kButtonNames.size(); ++i) {
        if (kButtonNames[i] == name) {
            out = static_cast<GamepadButton>(i);
            return true;
        }
    }
    return false;
}

bool parseGamepadAxis(std::string_view name, GamepadAxis& out) {
    for (size_t i = 0; i < kAxisNames.size(); ++i) {
        if (kAxisNames[i] == name) {
            out = static_cast<GamepadAxis>(i);
            return true;
        }
    }
    return false;
}

// The index is not range-checked, so `button` must be an enumerator below kGamepadButtonCount. The
// view points to a string literal and stays valid.
std::string_view gamepadButtonName(GamepadButton button) {
    return kButtonNames[static_cast<size_t>(button)];
}

std::string_view gamepadAxisName(GamepadAxis axis) {
    return kAxisNames[static_cast<size_t>(axis)];
}

}  // namespace rf
