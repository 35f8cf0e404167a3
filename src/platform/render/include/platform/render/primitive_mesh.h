// Geometry of the built-in meshes (cube, sphere, capsule, cylinder, plane, quad) for flat
// shading: plain triangles, each vertex carrying its face's normal.
//
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of the surface, which
// in our left-handed world is clockwise as seen from outside. The renderer sets its front-face
// rule to match and flips it for mirrored models.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/frame_description.h"

namespace rf {

// One corner of a triangle.
struct MeshVertex {
    Vec3 position;  // local units
    Vec3 normal;    // unit, the face's outward normal
    Vec2 uv;        // texture coordinates, 0..1
};

// Appends the triangles of `kind` to `out` (three vertices per triangle).
void buildPrimitiveMesh(MeshKind kind, std::vector<MeshVertex>& out);

// Radius of the sphere about the local origin that holds the whole mesh.
float primitiveBoundingRadius(MeshKind kind);

}  // namespace rf
