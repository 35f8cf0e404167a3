/*
 * Registers a canvas with the running UI system for as long as it is enabled, and packs its
 * scaling fields into the CanvasScaler from which its scale is worked out.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/ui_system.h"

namespace rf {

CanvasScaler Canvas::scaler(Vec2 screenSize) const {
    CanvasScaler s;
    s.mode = scaleMode;
    s.scaleFactor = scaleFactor;
    // One non-zero axis marks a portrait reference as set; at 0, 0 the ordinary reference serves
    // both orientations.
    const bool portraitReference =
        portraitReferenceResolution.x != 0 || portraitReferenceResolution.y != 0;
    s.referenceResolution = portraitReference && isPortrait(screenSize)
                                ? portraitReferenceResolution
                                : referenceResolution;
    s.matchWidthOrHeight = matchWidthOrHeight;
    s.screenMatchMode = screenMatchMode;
    return s;
}

void Canvas::onEnable() {
    if (UiSystem* ui = uiSystem()) {
        ui->addCanvas(*this);
    }
}

void Canvas::onDisable() {
    if (UiSystem* ui = uiSystem()) {
        ui->removeCanvas(*this);
    }
}

}  // namespace rf
