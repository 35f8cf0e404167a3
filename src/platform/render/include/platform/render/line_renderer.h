// LineRenderer: a polyline through `positions`, drawn as a flat ribbon that turns to face the
// camera (a laser beam, a rope). Width and colour blend from the first point to the last by
// distance along the line, alpha included. Fewer than 2 points draw nothing. Named material
// values (a beam's "_Tile", its length) are kept in `properties`.
#pragma once

#include <vector>

#include "platform/core/type_registry.h"
#include "platform/render/material_properties.h"
#include "platform/render/render_component.h"

namespace rf {

class LineRenderer : public RenderComponent {
  public:
    std::vector<Vec3> positions;  // world points, or local ones when !useWorldSpace
    float startWidth = 0.1f;      // world units at the first point, >= 0
    float endWidth = 0.1f;        // world units at the last point, >= 0
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;      // false: positions move with the object (scale included)
    MaterialProperties properties;  // named material values, kept and read back

    LineRenderer() : RenderComponent(Kind::Line) {}

    int positionCount() const { return int(positions.size()); }
    // Keeps the first points and adds points at the origin as needed; a negative count is 0.
    void setPositionCount(int count);
    // An index outside 0..positionCount()-1 is a scene-data fault.
    void setPosition(int index, Vec3 position);
    Vec3 getPosition(int index) const;
    // Both ends at once.
    void setWidth(float width) { startWidth = endWidth = width; }
    void setColor(Color color) { startColor = endColor = color; }

    static void describe(TypeBuilder<LineRenderer>& t);
};

}  // namespace rf
