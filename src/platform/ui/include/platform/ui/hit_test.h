// Which UI element a pointer is over: the topmost of the elements drawn in order (the last drawn
// is on top) whose screen rectangle holds the point and that takes pointer events.
#pragma once

#include <span>

#include "platform/core/math.h"
#include "platform/ui/ui_box.h"

namespace rf {

// One drawn element as the hit test sees it.
struct HitTarget {
    UiBox screenRect;            // pixels, bottom-left origin, normalised
    bool acceptsPointer = true;  // false: drawn but transparent to pointers (labels, overlays)
};

// Index into `drawOrder` of the topmost target that accepts pointer events and contains `point`
// (pixels), or -1 when the point hits nothing.
int hitTopmost(std::span<const HitTarget> drawOrder, Vec2 point);

}  // namespace rf
