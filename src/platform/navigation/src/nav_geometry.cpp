/*
 * Gathers triangles from separate shapes into one vertex list and one index list, with the
 * vertices already moved to world space; addBox builds its 12 triangles and hands them to
 * addTriangles like other input.
 */
#include "platform/navigation/nav_geometry.h"

namespace rf {

void NavGeometry::addTriangles(std::span<const Vec3> localVertices,
                               std::span<const int> localIndices, const Mat4& toWorld) {
    // Local indices count from zero, so each is shifted by the vertices already held: with 8
    // stored, local index 2 becomes 10.
    const int base = static_cast<int>(vertices.size());
    for (const Vec3& v : localVertices) {
        vertices.push_back(toWorld.transformPoint(v));
    }
    for (const int i : localIndices) {
        indices.push_back(base + i);
    }
}

void NavGeometry::addBox(const Mat4& toWorld, Vec3 center, Vec3 size) {
    const Vec3 h = size * 0.5f;
    const Vec3 corners[8] = {
        center + Vec3{-h.x, -h.y, -h.z}, center + Vec3{h.x, -h.y, -h.z},
        center + Vec3{h.x, -h.y, h.z},   center + Vec3{-h.x, -h.y, h.z},
        center + Vec3{-h.x, h.y, -h.z},  center + Vec3{h.x, h.y, -h.z},
        center + Vec3{h.x, h.y, h.z},    center + Vec3{-h.x, h.y, h.z},
    };
    // Bottom, top, then the four sides.
    static constexpr int kFaces[36] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                       1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0};
    addTriangles(corners, kFaces, toWorld);
}

void NavGeometry::clear() {
    vertices.clear();
    indices.clear();
}

}  // namespace rf
