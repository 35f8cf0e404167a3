// describePlacement: the registry's declaration of the RectPlacement fields (rect_layout.h) for a
// component that carries them (UiRect, PortraitRect), under the names scene data uses.
#pragma once

#include "platform/core/type_registry.h"
#include "platform/ui/rect_layout.h"

namespace rf {

template <typename Rect>
void describePlacement(TypeBuilder<Rect>& t) {
    const auto own = [](Vec2 RectPlacement::*member) { return static_cast<Vec2 Rect::*>(member); };
    t.field("anchorMin", own(&RectPlacement::anchorMin));
    t.field("anchorMax", own(&RectPlacement::anchorMax));
    t.field("pivot", own(&RectPlacement::pivot));
    t.field("anchoredPosition", own(&RectPlacement::anchoredPosition));
    t.field("sizeDelta", own(&RectPlacement::sizeDelta));
}

}  // namespace rf
