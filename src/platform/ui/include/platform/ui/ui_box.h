// An axis-aligned box of the UI: min is the bottom-left corner, max the top-right. Screen
// rectangles are in pixels from the bottom-left corner of the window.
#pragma once

#include "platform/core/math.h"

namespace rf {

struct UiBox {
    Vec2 min;  // bottom-left corner
    Vec2 max;  // top-right corner, >= min on both axes once normalised

    constexpr Vec2 size() const { return max - min; }
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so a point on a shared edge hits both neighbours (topmost wins).
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool operator==(const UiBox&) const = default;
};

}  // namespace rf
