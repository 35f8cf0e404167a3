/*
 * Finds the topmost element under a point by searching the draw order backwards, returning -1 on a
 * miss.
 */
#include "platform/ui/hit_test.h"

namespace rf {

int hitTopmost(std::span<const HitTarget> drawOrder, Vec2 point) {
    for (size_t i = drawOrder.size(); i-- > 0;) {
        if (drawOrder[i].acceptsPointer && drawOrder[i].screenRect.contains(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace rf
