// Touches and pointers as InputState reports them. Positions are screen pixels from the
// bottom-left corner of the window.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace rf {

// Fingers tracked at once; further fingers are ignored until one lifts.
inline constexpr int kMaxTouches = 10;

enum class TouchPhase : uint8_t {
    Began,       // went down this frame
    Moved,       // moved this frame
    Stationary,  // held without moving this frame
    Ended,       // lifted this frame; the touch leaves the list at the next frame
};

// One finger on the screen.
struct Touch {
    int fingerId = 0;  // >= 0, stable while the finger is down
    Vec2 position;     // pixels
    Vec2 delta;        // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Pointer ids: a finger's id (>= 0), or -1 - button for the mouse (-1 left, -2 right, -3 middle).
inline constexpr int mousePointerId(int button) {
    return -1 - button;
}

enum class PointerPhase : uint8_t { Down, Move, Up };

// One pointer change of this frame, in arrival order, for UI pointer dispatch: each finger keeps
// its own id, so one finger can hold a button while another drags elsewhere. Mouse motion is
// reported as a Move of the left-button pointer (-1), pressed or not.
struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;  // pixels
};

// The one pointer that swipe gestures follow: the mouse's left button, or on a touch screen the
// finger that went down while no pointer was held. It stays with that finger until it lifts;
// other fingers do not take it over.
struct PrimaryPointer {
    Vec2 position;          // pixels; follows the mouse while no finger holds the pointer
    bool held = false;      // pressed now
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    int pointerId = mousePointerId(0);  // what it follows: -1 mouse, else the finger id
};

}  // namespace rf
