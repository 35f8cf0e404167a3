// Whether an outside service covers the screen: a consent dialog, a full-screen advertisement or
// the rating invitation. A start-up screen waits for this to turn false before it moves on.
#pragma once

namespace rf {

// True while any installed service shows something that covers the screen and waits for the
// player or for its own timer.
bool anyServiceOverlayShowing();

}  // namespace rf
