// Private to the navigation area: the Detour objects behind a NavMesh and small conversions
// between our vectors and Detour's float triples.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "platform/navigation/nav_mesh.h"

namespace rf {

// Polygons a path may cross before it is cut short (and reported Partial).
inline constexpr int kNavMaxPathPolys = 256;
// Corners a single straight-path request produces at most.
inline constexpr int kNavMaxCorners = 256;
// Search nodes of a mesh's query object: bounds the work of one path search.
inline constexpr int kNavQueryNodes = 2048;
// Every walkable polygon carries this flag; the default filter passes it.
inline constexpr unsigned short kNavWalkableFlag = 1;

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// A query object with its own scratch, one per job-system lane beyond the first.
struct NavLaneQuery {
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;
    dtPolyRef pathPolys[kNavMaxPathPolys];
    float cornerFloats[kNavMaxCorners * 3];
};

struct NavMesh::Impl {
    Impl() { filter.setIncludeFlags(kNavWalkableFlag); }

    std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;
    dtQueryFilter filter;
    NavBuildSettings settings;
    uint32_t revision = 0;
    int polygonCount = 0;
    // Scratch for queries, kept here so that queries allocate nothing.
    dtPolyRef pathPolys[kNavMaxPathPolys];
    float cornerFloats[kNavMaxCorners * 3];

    // Lanes 1.. of a path batch; made on the calling thread before the batch runs.
    std::vector<std::unique_ptr<NavLaneQuery>> lanes;

    bool ready() const { return query != nullptr; }
    // Nearest polygon within the box around p, and the nearest point on it; 0 when none.
    dtPolyRef nearestPoly(Vec3 p, Vec3 halfExtents, Vec3& nearest) const {
        return nearestPoly(*query, p, halfExtents, nearest);
    }
    dtPolyRef nearestPoly(const dtNavMeshQuery& q, Vec3 p, Vec3 halfExtents, Vec3& nearest) const;
    NavPathResult findPath(dtNavMeshQuery& q, dtPolyRef* polys, float* cornerFloats, Vec3 from,
                           Vec3 to, Vec3* corners, int capacity, Vec3 searchExtents) const;
};

struct NavMeshAccess {
    static NavMesh::Impl& of(const NavMesh& mesh) { return *mesh.impl_; }
};

inline void toDetour(Vec3 v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vec3 fromDetour(const float* f) {
    return {f[0], f[1], f[2]};
}

}  // namespace rf
