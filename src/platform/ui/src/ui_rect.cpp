/*
 * Keeps a UI rectangle's anchored position in step with its Transform, and exchanges its placement
 * when the screen orientation changes. useOrientation() has to run before placeIn(), which
 * computes the position from the placement then in force.
 */
#include "platform/ui/ui_rect.h"

#include <utility>

#include "platform/core/transform.h"
#include "platform/ui/portrait_rect.h"

namespace rf {
namespace {

constexpr Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectLayout UiRect::layout() const {
    RectLayout l;
    static_cast<RectPlacement&>(l) = *this;
    const Vec3 scale = transform().localScale();
    l.scale = {scale.x, scale.y};
    return l;
}

void UiRect::useOrientation(PortraitRect& alternative, bool portrait) {
    // The flag tells which set the alternative holds, so a repeated call with the same orientation
    // does not swap back.
    if (alternative.holdsLandscape_ == portrait) {
        return;
    }
    std::swap(static_cast<RectPlacement&>(*this), static_cast<RectPlacement&>(alternative));
    alternative.holdsLandscape_ = portrait;
}

Vec2 UiRect::anchorReference(const UiBox& parentLocal) const {
    const Vec2 size = parentLocal.size();
    const Vec2 low = parentLocal.min + mul(size, anchorMin);
    const Vec2 high = parentLocal.min + mul(size, anchorMax);
    return low + mul(high - low, pivot);
}

UiPlacement UiRect::placeIn(const UiPlacement& parent) {
    const Vec2 reference = anchorReference(parent.local);
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    // A position other than the last one written here was set from outside and wins: with the
    // reference at x 100, a move to 130 makes anchoredPosition.x 30.
    if (synced_ && (local.x != syncedPosition_.x || local.y != syncedPosition_.y)) {
        anchoredPosition = Vec2{local.x, local.y} - reference;
    }
    const Vec2 wanted = reference + anchoredPosition;
    if (local.x != wanted.x || local.y != wanted.y) {
        t.setLocalPosition({wanted.x, wanted.y, local.z});
    }
    syncedPosition_ = wanted;
    synced_ = true;
    return placeInParent(parent, layout());
}

}  // namespace rf
