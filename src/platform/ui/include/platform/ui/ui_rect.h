// UiRect: where a UI element sits inside its parent element, by anchors, pivot, anchored position
// and size delta (see rect_layout.h for what each means). The element's local scale is its
// object's transform scale (x and y); its rotation is not used.
//
// The transform's local position and the anchored position describe the same thing, the pivot's
// place in the parent: local position = the anchor reference point (the anchor box interpolated
// by the pivot, measured from the parent's pivot) + anchoredPosition, in canvas units. Each
// layout keeps the two in step: when code has moved the transform since the last layout, the
// anchored position follows it; otherwise the transform is set from the anchored position. So
// game code may move an element either way (a position in scene data is replaced by the layout).
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rect_placement.h"

namespace rf {

class PortraitRect;

// The placement fields (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta) are
// RectPlacement's (rect_layout.h).
class UiRect : public Component, public RectPlacement {
  public:
    // These fields with the transform's local scale, as the layout functions take them.
    RectLayout layout() const;

    static void describe(TypeBuilder<UiRect>& t) { describePlacement(t); }

  private:
    friend class UiSystem;
    // Puts the portrait or the landscape placement into this rectangle's fields, exchanging them
    // with `alternative`'s when the other one is in use.
    void useOrientation(PortraitRect& alternative, bool portrait);
    // Places the element in its parent's placement, keeping the transform in step first.
    UiPlacement placeIn(const UiPlacement& parent);
    Vec2 anchorReference(const UiBox& parentLocal) const;

    bool synced_ = false;  // the transform has been set by a layout
    Vec2 syncedPosition_;  // the local x, y the last layout left in the transform
};

}  // namespace rf
