// The canvas: the root of a UI tree, covering the whole screen. Its scaler decides how many
// screen pixels one canvas unit takes, so a layout authored for a reference resolution keeps its
// proportions on any window.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/ui/rect_layout.h"

namespace rf {

enum class CanvasScaleMode : uint8_t {
    ConstantPixelSize,    // one canvas unit = scaleFactor pixels, whatever the screen
    ScaleWithScreenSize,  // follows the screen's size relative to referenceResolution
};

// How ScaleWithScreenSize follows a screen whose shape differs from the reference.
enum class ScreenMatchMode : uint8_t {
    MatchWidthOrHeight,  // blends the width and height ratios by matchWidthOrHeight
    Expand,  // the smaller ratio: the whole reference layout fits, the canvas grows on one axis
    Shrink,  // the larger ratio: the canvas is the reference size on one axis, smaller on the other
};

struct CanvasScaler {
    CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
    // ConstantPixelSize: pixels per canvas unit, > 0.
    float scaleFactor = 1;
    // ScaleWithScreenSize: the screen size in pixels the layout was authored for, > 0 per axis.
    Vec2 referenceResolution{800, 600};
    // ScaleWithScreenSize: 0 follows the width ratio, 1 the height ratio; between, the ratios
    // blend logarithmically (so doubling one and halving the other gives 1 at 0.5). 0..1.
    float matchWidthOrHeight = 0;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
};

// A screen taller than it is wide: a phone held upright.
constexpr bool isPortrait(Vec2 screenSize) {
    return screenSize.y > screenSize.x;
}

// Pixels per canvas unit for a screen of `screenSize` pixels. Faulty settings (non-positive
// sizes or factors) give 1 with a warning; an empty screen (a minimised window) gives 1.
float canvasScaleFactor(const CanvasScaler& scaler, Vec2 screenSize);

// The canvas's own placement: its rectangle runs from (0, 0) to screenSize / scale factor in
// canvas units and covers the screen exactly. Place its children with placeInParent().
UiPlacement placeCanvas(const CanvasScaler& scaler, Vec2 screenSize);

}  // namespace rf
