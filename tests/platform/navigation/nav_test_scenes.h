// The little world the navigation tests walk on: a 20 x 20 floor from -10 to 10 on x and z,
// optionally with a wall across its middle and a separate island off its +x side.
#pragma once

#include "platform/navigation/nav_geometry.h"

namespace rf::test {

// Wall: 12 long (x -6..6), 0.5 thick (z -0.25..0.25), 2 high. Island: 4 x 4 centred on
// (16, height, 0), 4 units beyond the floor's edge.
struct FloorLayout {
    float height = 0.0f;
    bool wall = false;
    bool island = false;
};

inline NavGeometry testFloor(FloorLayout layout) {
    NavGeometry g;
    const Mat4 world = Mat4::identity();
    const float y = layout.height;
    g.addBox(world, {0, y - 0.1f, 0}, {20, 0.2f, 20});
    if (layout.wall) {
        g.addBox(world, {0, y + 1, 0}, {12, 2, 0.5f});
    }
    if (layout.island) {
        g.addBox(world, {16, y - 0.1f, 0}, {4, 0.2f, 4});
    }
    return g;
}

}  // namespace rf::test
