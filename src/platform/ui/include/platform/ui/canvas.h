// Canvas: the root of a screen-space UI tree. Every active object below it with a UiRect is an
// element placed inside its parent element (see ui_rect.h); the canvas itself covers the whole
// screen, whatever its own UiRect or transform say. Canvases draw in increasing sortOrder (equal
// orders in creation order) and a later canvas is on top for pointers too. A Canvas below another
// canvas is not a root: its object is an ordinary element of the outer tree (its sortOrder and
// scaling are not used).
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas_scaler.h"

namespace rf {

template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr const char* names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};

template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr const char* names[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
};

class Canvas : public Component {
  public:
    // Drawing and pointer order among canvases: higher is on top. Any integer.
    int sortOrder = 0;
    // How canvas units turn into pixels (see canvas_scaler.h).
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // ScaleWithScreenSize: the screen size in pixels the layout is authored for, > 0 per axis.
    Vec2 referenceResolution{1280, 720};
    // ScaleWithScreenSize: the reference on a portrait screen (see isPortrait()), for canvases
    // whose elements carry a PortraitRect; (0, 0) uses referenceResolution on every shape.
    Vec2 portraitReferenceResolution{0, 0};
    // ScaleWithScreenSize: 0 follows the width ratio, 1 the height ratio, 0..1.
    float matchWidthOrHeight = 0.5f;
    // ScaleWithScreenSize: Expand keeps the whole reference layout on any screen shape (edge
    // anchored elements move out to the edges), the choice for screens of buttons.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // ConstantPixelSize: pixels per canvas unit, > 0.
    float scaleFactor = 1;

    // The scaler for a screen of `screenSize` pixels.
    CanvasScaler scaler(Vec2 screenSize) const;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Canvas>& t) {
        t.field("sortOrder", &Canvas::sortOrder).field("scaleMode", &Canvas::scaleMode);
        t.field("referenceResolution", &Canvas::referenceResolution);
        t.field("portraitReferenceResolution", &Canvas::portraitReferenceResolution);
        t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        t.field("screenMatchMode", &Canvas::screenMatchMode);
        t.field("scaleFactor", &Canvas::scaleFactor);
    }
};

}  // namespace rf
