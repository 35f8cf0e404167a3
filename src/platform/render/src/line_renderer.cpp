/*
 * Keeps the points of a line, checks each indexed access against the current count and lists the
 * component's fields by name for its type description.
 */
#include "platform/render/line_renderer.h"

#include <string>

#include "platform/core/fault.h"

namespace rf {
namespace {

// With 3 positions, indices 0 to 2 pass, and 3 raises a fault that names the range 0..2.
void checkIndex(int index, size_t count) {
    if (index < 0 || size_t(index) >= count) {
        raiseSceneDataFault("line position " + std::to_string(index) + " is outside 0.." +
                            std::to_string(int(count) - 1));
    }
}

}  // namespace

// A negative count empties the line. Growing keeps the existing points, and shrinking drops those
// at the end.
void LineRenderer::setPositionCount(int count) {
    positions.resize(size_t(count > 0 ? count : 0));
}

void LineRenderer::setPosition(int index, Vec3 position) {
    checkIndex(index, positions.size());
    positions[size_t(index)] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
    checkIndex(index, positions.size());
    return positions[size_t(index)];
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions);
    t.field("startWidth", &LineRenderer::startWidth).field("endWidth", &LineRenderer::endWidth);
    t.field("startColor", &LineRenderer::startColor).field("endColor", &LineRenderer::endColor);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("properties", &LineRenderer::properties);
}

}  // namespace rf
