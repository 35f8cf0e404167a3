// Placing UI elements: each element's rectangle follows from its parent's rectangle and its
// RectLayout, the way UI systems usually define anchors, pivot, anchored position and size
// delta. The canvas (see canvas_scaler.h) is the root; placeInParent() is called parent first
// down the tree. Pure functions, no hierarchy is kept here.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_box.h"

namespace rf {

// Where one element sits in its parent, as UiRect and PortraitRect hold it. Canvas units are
// reference pixels of the canvas: one canvas unit is canvasScaleFactor() screen pixels.
struct RectPlacement {
    // Corners of the anchor box as fractions of the parent's rectangle, 0..1 per axis,
    // anchorMin <= anchorMax. Equal anchors pin the element to one point; apart, the element
    // stretches with the parent.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // The element's own reference point as a fraction of its rectangle (0,0 bottom-left, 1,1
    // top-right); it is where anchoredPosition points and what scale scales about.
    Vec2 pivot{0.5f, 0.5f};
    // Canvas units: the pivot's offset from the anchor reference point (the anchor box
    // interpolated by the pivot).
    Vec2 anchoredPosition{0, 0};
    // Canvas units: the element's size minus the anchor box's size (its size when the anchors
    // meet).
    Vec2 sizeDelta{100, 100};
};

// How one element sits in its parent: its placement and its scale.
struct RectLayout : RectPlacement {
    // Local scale about the pivot, per axis; children are scaled with it. Negative mirrors.
    Vec2 scale{1, 1};
};

// Where an element ended up. Its own space has the pivot at the origin and measures canvas
// units before this element's and its ancestors' scales; screen = screenOrigin + p * screenScale.
struct UiPlacement {
    UiBox local;             // the element's rectangle in its own space
    Vec2 screenOrigin;       // pixel position of the pivot
    Vec2 screenScale{1, 1};  // pixels per own-space unit, per axis (negative when mirrored)

    Vec2 toScreen(Vec2 p) const {
        return {screenOrigin.x + p.x * screenScale.x, screenOrigin.y + p.y * screenScale.y};
    }
    // The rectangle on screen in pixels, normalised so that min <= max even when mirrored.
    UiBox screenRect() const;
};

// Places an element inside its parent's placement.
UiPlacement placeInParent(const UiPlacement& parent, const RectLayout& layout);

}  // namespace rf
