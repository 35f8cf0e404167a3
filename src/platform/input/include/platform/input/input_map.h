// The input map: named inputs ("Horizontal", "Fire1", "Jump2") bound to keys, mouse buttons,
// mouse movement and gamepad controls. Game code reads inputs by name through InputState; the map
// is data (assets/input/input_map.json), in the format described at the bottom of this header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// What a binding reads. Key, MouseButton and GamepadButton are digital (held or not);
// MouseAxis and GamepadAxis are analogue.
enum class BindingSource : uint8_t { Key, MouseButton, GamepadButton, MouseAxis, GamepadAxis };

// Mouse movement read as an axis: this frame's motion, not a position.
enum class MouseAxis : uint8_t { X, Y, Wheel };

// A gamepad binding that reads every connected gamepad.
inline constexpr int8_t kAnyGamepad = -1;

// One physical control feeding a named input.
struct InputBinding {
    BindingSource source = BindingSource::Key;
    // Key: KeyId index; MouseButton: 0 left, 1 right, 2 middle; GamepadButton, GamepadAxis and
    // MouseAxis: the value of that enumeration.
    uint16_t code = 0;
    // Gamepad sources: slot 0..kMaxGamepads-1, or kAnyGamepad.
    int8_t gamepad = kAnyGamepad;
    // Digital: drives the input towards -1 instead of +1. Analogue: flips the reading's sign.
    bool negative = false;
    // Analogue only: multiplier on the reading (mouse: units per pixel or per wheel step); finite.
    float scale = 1;
    // Gamepad axes: readings with a magnitude up to this read 0, the rest is rescaled so that the
    // axis still reaches 1; 0 <= deadZone < 1.
    float deadZone = 0.1f;

    constexpr bool digital() const { return source <= BindingSource::GamepadButton; }
};

// A named axis-and-button. Every input reads as an axis (-1..1 for digital sources) and as a
// button (held, went down, went up); see InputState for how the sources combine.
struct NamedInput {
    std::string name;  // unique in the map, case-sensitive
    // Digital sources: speed in units per second at which the smoothed value moves towards the
    // pressed direction; >= 0.
    float sensitivity = 3;
    // Digital sources: speed in units per second at which the smoothed value falls back to 0 when
    // nothing is pressed; >= 0 (0 keeps the value).
    float gravity = 3;
    // Digital sources: pressing the opposite direction jumps the smoothed value to 0 first.
    bool snap = false;
    std::vector<InputBinding> bindings;
};

struct InputMap {
    std::vector<NamedInput> inputs;

    // The input with this exact name, or null.
    const NamedInput* find(std::string_view name) const;
};

// Reads an input map from JSON text. Every problem is logged as an error naming `fileName`, the
// JSON pointer of the faulty value and what was expected there; the faulty binding is skipped (a
// faulty entry field keeps its default, an entry without a usable name is skipped) and the rest
// loads. Returns the number of errors: 0 means the map loaded clean.
int parseInputMap(std::string_view jsonText, std::string_view fileName, InputMap& out);

// The same from a file; an unreadable file is one error.
int loadInputMapFile(const std::string& path, InputMap& out);

// The name player `player` (1-4) reads for `base`: the base itself for player 1, else the base
// followed by the player number ("Horizontal" -> "Horizontal3" for player 3).
std::string playerInputName(std::string_view base, int player);

}  // namespace rf

/*
Input map format
================

{
  "version": 1,
  "inputs": [
    {
      "name": "Horizontal",        required, non-empty string
      "players": 4,                optional 1..4: defines the input once per player (see below)
      "deadZone": 0.19,            optional, default 0.1: for this entry's gamepad axes
      "sensitivity": 3,            optional, default 3
      "gravity": 3,                optional, default 3
      "snap": true,                optional, default false
      "bindings": [                optional, default none
        {"key": "D"},
        {"key": "A", "negative": true, "player": 1},
        {"gamepadAxis": "leftx"}
      ]
    }
  ]
}

A binding names exactly one source:
  "key": a key name as SDL writes it ("A", "1", "Space", "Left Shift", "F1"; case ignored)
  "mouseButton": 0 left, 1 right, 2 middle
  "gamepadButton": "a" "b" "x" "y" "back" "guide" "start" "leftstick" "rightstick"
                   "leftshoulder" "rightshoulder" "dpup" "dpdown" "dpleft" "dpright" "misc1"
                   "paddle1".."paddle4" "touchpad"
  "mouseAxis": "x", "y" (pixels moved this frame) or "wheel" (wheel steps this frame)
  "gamepadAxis": "leftx" "lefty" "rightx" "righty" "lefttrigger" "righttrigger"
and may add:
  "negative": bool (default false) digital: pushes towards -1; analogue: flips the sign.
                   Stick y axes read positive when pushed down, so "up" bindings of lefty and
                   righty are negative.
  "scale": number (default 1), analogue sources only.
  "gamepad": 0..3, gamepad sources only: read only that slot.
  "player": 1..players, in entries with "players" only: the binding belongs to that player alone.

Per-player entries: "players": N defines the names base, base + "2", ..., base + N (player 1
keeps the bare name). Every binding without "player" is given to each of them; gamepad bindings
without "gamepad" read the player's own slot (player k reads slot k-1). Without "players", gamepad
bindings without "gamepad" read every connected gamepad.

Several entries may define the same name; their bindings add up into one input. Per-player
names make this happen on purpose: player 2's "Fire" is "Fire2", which is also the first-person
aim button. Entries of one name must agree on sensitivity, gravity and snap (each entry keeps its
own dead zone).

Unknown fields are errors, so a misspelt field cannot pass silently.
*/
