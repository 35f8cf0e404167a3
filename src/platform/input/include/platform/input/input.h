// rf::Input: what game code reads about the player's input this frame: named axes and buttons of
// the input map, keys, mouse buttons and position, touches and the primary pointer. It reads the
// installed InputSystem; with none installed, or while it suspends game input (a paused game),
// every read answers a neutral value (0, false, no touches, the pointer at the origin), so
// components run in tests without input and a paused game does not act on what the player does.
//
// Edges ("down", "up") hold for the whole frame in which the change arrived. Positions are screen
// pixels from the bottom-left corner.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/pointer.h"

namespace rf {

class Input {
  public:
    Input() = delete;

    // Named inputs of the input map; an unknown name reads 0 / false and warns once.
    static float getAxis(std::string_view name);     // smoothed, -1..1
    static float getAxisRaw(std::string_view name);  // unsmoothed: digital sources give -1, 0, 1
    static bool getButton(std::string_view name);    // held
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);

    // Keys by SDL name ("A", "Left Shift", "Escape", "F1"; case ignored); an unknown name reads
    // false and warns once.
    static bool getKey(std::string_view key);  // held
    static bool getKeyDown(std::string_view key);
    static bool getKeyUp(std::string_view key);

    // Mouse buttons 0 left, 1 right, 2 middle; other numbers read false.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vec2 mousePosition();

    // Current touches ordered by finger id (see InputState::touches); lifted ones stay listed
    // for the frame they lift in.
    static int touchCount();
    // The touch at `index` (0..touchCount()-1); outside that range a neutral touch (finger id 0
    // at the origin, Ended) with a warning once.
    static Touch getTouch(int index);
    static std::span<const Touch> touches();
    // The mouse, or on a touch screen the first finger down: what swipe gestures follow.
    static PrimaryPointer primaryPointer();

    // The pointer lock of the cursor: when locked the window keeps the cursor hidden and
    // captured (mouse movement still arrives as deltas). Off at start; the window applies it.
    static void setCursorLocked(bool locked);
    static bool cursorLocked();
};

}  // namespace rf
