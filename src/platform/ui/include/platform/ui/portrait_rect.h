// PortraitRect: a second placement for a UI element, used while the screen is taller than it is
// wide (a phone held upright), so a screen authored for landscape can rearrange itself rather
// than shrink. Beside the element's UiRect; the fields mean what UiRect's do. Each layout picks
// the placement by the screen's shape and exchanges the two sets of fields when the shape
// changes, so the UiRect always holds the placement in use (game code moving the element moves
// it in the current orientation) and this component holds the other one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_layout.h"

namespace rf {

class PortraitRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    static void describe(TypeBuilder<PortraitRect>& t) {
        t.field("anchorMin", &PortraitRect::anchorMin).field("anchorMax", &PortraitRect::anchorMax);
        t.field("pivot", &PortraitRect::pivot)
            .field("anchoredPosition", &PortraitRect::anchoredPosition);
        t.field("sizeDelta", &PortraitRect::sizeDelta);
    }

  private:
    friend class UiRect;
    bool holdsLandscape_ = false;  // the fields were exchanged: the UiRect is in portrait
};

}  // namespace rf
