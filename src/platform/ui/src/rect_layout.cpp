/*
 * Works out where a child rectangle lies from its parent's placement and its own anchors, size and
 * pivot.
 */
#include "platform/ui/rect_layout.h"

#include <algorithm>

namespace rf {
namespace {

constexpr Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

UiBox UiPlacement::screenRect() const {
    const Vec2 a = toScreen(local.min);
    const Vec2 b = toScreen(local.max);
    // A mirroring scale swaps the corners, so each axis is sorted again.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

UiPlacement placeInParent(const UiPlacement& parent, const RectLayout& layout) {
    const Vec2 parentSize = parent.local.size();
    const Vec2 anchorLow = parent.local.min + mul(parentSize, layout.anchorMin);
    const Vec2 anchorHigh = parent.local.min + mul(parentSize, layout.anchorMax);
    const Vec2 anchorSpan = anchorHigh - anchorLow;
    // With a parent 200 wide, anchors 0 and 1 and a sizeDelta of -20, the width is 180; a pivot of
    // 0.5 then gives a local range of -90 to 90.
    const Vec2 size = anchorSpan + layout.sizeDelta;
    const Vec2 pivotInParent = anchorLow + mul(anchorSpan, layout.pivot) + layout.anchoredPosition;

    UiPlacement out;
    out.local = {-mul(size, layout.pivot), mul(size, Vec2{1, 1} - layout.pivot)};
    out.screenOrigin = parent.toScreen(pivotInParent);
    out.screenScale = mul(parent.screenScale, layout.scale);
    return out;
}

}  // namespace rf
