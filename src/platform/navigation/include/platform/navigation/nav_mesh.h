// NavMesh: the walkable surface of one floor, built at once from world-space triangles, and the
// queries run on it: a path between two points, the nearest point on the surface, and a ray that
// slides along the surface until an edge stops it.
//
// Each mesh knows only the triangles it was built from, so several meshes can exist side by side
// (one per floor of a tower): a query on one never lands on another, however close they are.
//
//     NavGeometry floor;                     // see nav_geometry.h
//     floor.addBox(Mat4::identity(), {0, -0.1f, 0}, {20, 0.2f, 20});
//     NavMesh mesh;
//     mesh.build(floor.vertices, floor.indices);
//     Vec3 corners[32];
//     const NavPathResult path = mesh.findPath(from, to, corners, 32);
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/math.h"

namespace rf {

// The agent a mesh is made for, how finely the triangles are sampled and how the polygons are
// shaped: every setting of the build. Metres unless stated; a build with a setting out of its
// limits fails with a warning.
struct NavBuildSettings {
    float agentRadius = 0.5f;      // clearance kept from walls and drops, >= 0
    float agentHeight = 2.0f;      // headroom needed to stand, >= 3 x cellHeight
    float agentMaxClimb = 0.4f;    // highest step walked up or down, >= 0
    float agentMaxSlope = 45.0f;   // steepest walkable slope, degrees, 0..89
    float cellSize = 1.0f / 6.0f;  // horizontal sampling step, > 0; finer is slower to build
    float cellHeight = 0.05f;      // vertical sampling step, > 0; the surface's height error
    float minRegionArea = 1.0f;    // walkable patches smaller than this are dropped, m², >= 0
    float mergeRegionArea = 4.0f;  // patches smaller than this merge into a neighbour, m², >= 0
    float maxEdgeLength = 12.0f;   // longest polygon edge along walls, >= 0; 0: no limit
    float maxEdgeError = 1.3f;     // how far an outline may stray from the voxels' edge, in
                                   // cells, >= 0 (larger: fewer, coarser polygons)
    int vertsPerPolygon = 6;       // corners of a polygon at most, 3..6
    float detailSampleDistance = 6.0f;  // spacing of the height samples, in cells; 0 (none) or
                                        // >= 0.9
    float detailMaxError = 1.0f;        // how far the surface may stray from the samples, in cell
                                        // heights, >= 0
};

// Half size of the box searched for the surface point nearest a query point, metres.
inline constexpr Vec3 kNavDefaultSearchExtents{2.0f, 2.0f, 2.0f};

// How far a path reaches.
enum class NavPathStatus {
    Complete,  // ends at the requested point
    Partial,   // the point cannot be reached; ends where the surface comes closest to it
    Invalid,   // no path: an end is off the mesh, or the mesh is empty
};

// What findPath wrote into the caller's corner buffer.
struct NavPathResult {
    NavPathStatus status = NavPathStatus::Invalid;
    int cornerCount = 0;     // corners written, start and end included, 0..capacity
    float length = 0.0f;     // along the written corners, metres
    bool truncated = false;  // the path has more corners than the buffer held
};

// One path of a batch (NavMesh::findPaths).
struct NavPathRequest {
    Vec3 from, to;
    Vec3 searchExtents = kNavDefaultSearchExtents;
};

// A point found on the surface.
struct NavSample {
    Vec3 position;          // on the surface
    float distance = 0.0f;  // from the query point, metres
};

// Where a surface ray stopped.
struct NavRayHit {
    Vec3 position;          // the stop point on the surface; the end point when nothing blocked
    Vec3 normal;            // horizontal normal of the blocking edge; zero when nothing blocked
    float distance = 0.0f;  // horizontal distance travelled, metres
};

// One navigation surface. Movable, not copyable. Queries share scratch space inside the mesh, so
// one mesh is queried from one thread at a time (findPaths spreads itself over the job system).
class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    // A moved-from mesh is empty and usable.
    NavMesh(NavMesh&& other);
    NavMesh& operator=(NavMesh&& other) noexcept;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the surface with one built from these triangles (three indices each, counter- or
    // clockwise alike). Walls and obstacles belong in the same soup as the floor. On bad input
    // (no triangles, an index out of range, a non-finite vertex, bad settings) or when nothing
    // walkable remains, logs a warning, leaves the mesh empty and returns false.
    bool build(std::span<const Vec3> vertices, std::span<const int> indices,
               const NavBuildSettings& settings = {});
    void clear();

    bool isEmpty() const;
    // Counts builds and clears: whoever holds points on this mesh re-resolves them when it moves.
    uint32_t revision() const;
    // The settings of the last build.
    const NavBuildSettings& settings() const;
    int polygonCount() const;

    // Path from `from` to `to` as straight-line corners (start and end included) written into
    // corners[0..capacity). Both ends are first moved to the nearest surface point within
    // searchExtents; an end with no surface in reach makes the path Invalid. A path crossing
    // more than 256 polygons is cut short and reported Partial; at most 256 corners are written.
    NavPathResult findPath(Vec3 from, Vec3 to, Vec3* corners, int capacity,
                           Vec3 searchExtents = kNavDefaultSearchExtents) const;

    // Many paths at once, spread over the job system with the same results as findPath one
    // after another: results[i] for requests[i], its corners written to
    // corners[i * cornersPerPath ..]. The mesh keeps a query object per job-system lane.
    void findPaths(std::span<const NavPathRequest> requests, std::span<NavPathResult> results,
                   Vec3* corners, int cornersPerPath) const;

    // Nearest surface point within maxDistance (metres, > 0) of point; false when there is none.
    bool samplePosition(Vec3 point, float maxDistance, NavSample& out) const;

    // Slides from the surface point under `from` towards `to` (horizontally) and reports where
    // an edge of the surface stopped it. Returns true when it was stopped before `to`, and also
    // when `from` has no surface within kNavDefaultSearchExtents (then it stops at once).
    bool raycast(Vec3 from, Vec3 to, NavRayHit& out) const;

    struct Impl;  // defined in the navigation area's private header

  private:
    friend struct NavMeshAccess;  // agents and benchmarks inside the navigation area
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf

// Notes
//
// The build voxelises the triangles at cellSize x cellHeight, keeps voxels whose top surface is
// walkable (slope, headroom, step height), erodes them by agentRadius so that a point on the mesh
// is a place the agent's centre can stand, and turns what remains into convex polygons. A box
// standing on the floor therefore leaves a hole of its footprint plus agentRadius. Triangles are
// treated as two-sided: their winding does not matter.
//
// Sampling shows in the results: the surface lies one to two cellHeights above the triangles
// (about 0.07 m with the defaults), and the clearance from a drop or an obstacle is agentRadius
// rounded up to whole cells, plus up to one cell more (at drops, and where an obstacle's face
// lies on a cell border).
//
// A mesh is a single tile, which suits a floor of a few tens of metres; the polygon mesh of one
// tile holds at most 65535 vertices, and a build that would exceed it fails with a warning asking
// for a larger cell size.
