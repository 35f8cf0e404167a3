// NavGeometry: the triangles a NavMesh is built from, gathered in world space from meshes and
// boxes given in their own local space.
#pragma once

#include <span>
#include <vector>

#include "platform/core/math.h"

namespace rf {

// A triangle soup; pass its two arrays to NavMesh::build.
struct NavGeometry {
    std::vector<Vec3> vertices;  // world-space positions, metres
    std::vector<int> indices;    // three per triangle, into vertices

    // Appends a mesh given in local space, placed in the world by toWorld. Indices are kept as
    // given (offset past the vertices already here); the build rejects ones out of range.
    void addTriangles(std::span<const Vec3> localVertices, std::span<const int> localIndices,
                      const Mat4& toWorld);
    // Appends the 12 triangles of a box of `size` (metres, each >= 0) centred on `center`, both
    // in local space, placed in the world by toWorld.
    void addBox(const Mat4& toWorld, Vec3 center, Vec3 size);
    void clear();
};

}  // namespace rf
