// The screen the UI lays out on: its size in pixels. The app sets it from the window (or from
// --size when headless) and again whenever the window changes size; default 1280 x 720.
#pragma once

#include "platform/core/math.h"

namespace rf {

// Pixels per axis, finite and >= 0 (a minimised window may be 0 x 0); anything else is ignored
// with a warning.
void setUiScreenSize(float width, float height);
Vec2 uiScreenSize();

}  // namespace rf
