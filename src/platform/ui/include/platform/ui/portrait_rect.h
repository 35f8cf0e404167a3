// PortraitRect: a second placement for a UI element, used while the screen is taller than it is
// wide (a phone held upright), so a screen authored for landscape can rearrange itself rather
// than shrink. Beside the element's UiRect; the fields mean what UiRect's do. Each layout picks
// the placement by the screen's shape and exchanges the two sets of fields when the shape
// changes, so the UiRect always holds the placement in use (game code moving the element moves
// it in the current orientation) and this component holds the other one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_placement.h"

namespace rf {

class PortraitRect : public Component, public RectPlacement {
  public:
    static void describe(TypeBuilder<PortraitRect>& t) { describePlacement(t); }

  private:
    friend class UiRect;
    bool holdsLandscape_ = false;  // the fields were exchanged: the UiRect is in portrait
};

}  // namespace rf
