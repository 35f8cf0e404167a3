// TrailRenderer: a ribbon left behind by its moving object (bullet tracers, thrown grenades).
// While enabled on an active object it records the object's world position every frame it has
// moved at least `minVertexDistance`, and each point fades out `time` seconds (scaled time)
// after it was laid. The ribbon runs from the object (start width and colour) to the oldest
// point (end width and colour). A pooled object that jumps calls clear() so the ribbon does not
// stretch across the jump.
//
// By name: clear.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/render/render_component.h"

namespace rf {

class TrailRenderer : public RenderComponent {
  public:
    float time = 0.5f;        // seconds a point lasts, > 0
    float startWidth = 0.1f;  // world units at the object, >= 0
    float endWidth = 0;       // world units at the oldest point, >= 0
    Color startColor = Color::white();
    Color endColor = {1, 1, 1, 0};   // fades out by default
    float minVertexDistance = 0.1f;  // world units the object moves before a point is laid, >= 0
    bool emitting = true;            // false: lays no new points; the old ones fade as usual

    // At most this many points are kept; when full, the oldest goes first.
    static constexpr size_t kMaxPoints = 256;

    TrailRenderer() : RenderComponent(Kind::Trail) {}

    // Forgets every point laid so far.
    void clear() { points_.clear(); }
    // Points laid and still alive, oldest first.
    size_t pointCount() const { return points_.size(); }
    Vec3 pointAt(size_t index) const { return points_[index].position; }

    // Lays a point if the object has moved far enough and drops the points older than `time`
    // (called by the render system each frame with the scaled time).
    void advance(double now);

    static void describe(TypeBuilder<TrailRenderer>& t);

  private:
    struct Point {
        Vec3 position;
        double laidAt = 0;  // scaled seconds
    };
    std::vector<Point> points_;  // oldest first; capacity kMaxPoints once used
};

}  // namespace rf
