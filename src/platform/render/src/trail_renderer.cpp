/*
 * Keeps a trail of timed points behind a moving object. Each advance first drops expired points
 * from the front, even while not emitting, then lays at most one new point at the back.
 */
#include "platform/render/trail_renderer.h"

#include "platform/core/transform.h"

namespace rf {

void TrailRenderer::advance(double now) {
    size_t expired = 0;
    // Points are stored oldest first, so the scan stops at the first one still young enough. With
    // time 2, a point laid at 10 goes once now reaches 12.
    while (expired < points_.size() && now - points_[expired].laidAt >= double(time)) {
        ++expired;
    }
    points_.erase(points_.begin(), points_.begin() + std::ptrdiff_t(expired));
    if (!emitting) {
        return;
    }
    const Vec3 here = transform().position();
    if (!points_.empty() && distance(points_.back().position, here) < minVertexDistance) {
        return;
    }
    if (points_.capacity() < kMaxPoints) {
        points_.reserve(kMaxPoints);
    }
    // At the cap the oldest point makes room, so the count never passes kMaxPoints.
    if (points_.size() == kMaxPoints) {
        points_.erase(points_.begin());
    }
    points_.push_back({here, now});
}

void TrailRenderer::describe(TypeBuilder<TrailRenderer>& t) {
    t.field("time", &TrailRenderer::time);
    t.field("startWidth", &TrailRenderer::startWidth).field("endWidth", &TrailRenderer::endWidth);
    t.field("startColor", &TrailRenderer::startColor).field("endColor", &TrailRenderer::endColor);
    t.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.field("emitting", &TrailRenderer::emitting);
    t.op("clear", &TrailRenderer::clear);
}

}  // namespace rf
