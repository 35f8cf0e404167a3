/*
 * Reduces a canvas's scaling settings and the screen size to one factor, screen pixels per canvas
 * unit, and builds from it the root placement that elements are placed in.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace rf {

float canvasScaleFactor(const CanvasScaler& scaler, Vec2 screenSize) {
    if (scaler.mode == CanvasScaleMode::ConstantPixelSize) {
        // Written as a negated comparison so that NaN fails it too.
        if (!(scaler.scaleFactor > 0) || !std::isfinite(scaler.scaleFactor)) {
            logWarningOnce("canvas: scale factor must be a positive number; using 1");
            return 1;
        }
        return scaler.scaleFactor;
    }
    const Vec2 reference = scaler.referenceResolution;
    if (!(reference.x > 0) || !(reference.y > 0)) {
        logWarningOnce("canvas: reference resolution must be positive on both axes; using scale 1");
        return 1;
    }
    // A minimised window may be 0 x 0; the ratios would then give a factor of 0, by which
    // placeCanvas() divides.
    if (!(screenSize.x > 0) || !(screenSize.y > 0)) {
        return 1;
    }
    const float widthRatio = screenSize.x / reference.x;
    const float heightRatio = screenSize.y / reference.y;
    switch (scaler.screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = clamp01(scaler.matchWidthOrHeight);
    // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at match 0.5 average 1 and -1 to
    // 0, giving scale 1, not 1.25.
    return std::exp2(lerpUnclamped(std::log2(widthRatio), std::log2(heightRatio), match));
}

UiPlacement placeCanvas(const CanvasScaler& scaler, Vec2 screenSize) {
    const float scale = canvasScaleFactor(scaler, screenSize);
    UiPlacement canvas;
    canvas.local = {{0, 0}, screenSize / scale};
    canvas.screenOrigin = {0, 0};
    canvas.screenScale = {scale, scale};
    return canvas;
}

}  // namespace rf
