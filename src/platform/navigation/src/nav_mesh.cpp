// NavMesh lifetime and its queries: paths, nearest points and surface rays.

#include "platform/navigation/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "nav_mesh_impl.h"
#include "platform/jobs/job_system.h"

namespace rf {
namespace {

constexpr int kPathsPerJob = 4;

}  // namespace

// findNearestPoly can succeed and still find nothing, leaving ref at 0, so both are tested. A
// return of 0 leaves nearest as the caller had it.
dtPolyRef NavMesh::Impl::nearestPoly(const dtNavMeshQuery& q, Vec3 p, Vec3 halfExtents,
                                     Vec3& nearest) const {
    float center[3], extents[3], found[3];
    toDetour(p, center);
    toDetour(halfExtents, extents);
    dtPolyRef ref = 0;
    if (dtStatusFailed(q.findNearestPoly(center, extents, &filter, &ref, found)) || !ref) {
        return 0;
    }
    nearest = fromDetour(found);
    return ref;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;
// other gets the fresh Impl in exchange, so a moved-from mesh is empty but still has an Impl; the
// methods here dereference impl_ without a test.
NavMesh::NavMesh(NavMesh&& other) : impl_(std::make_unique<Impl>()) {
    std::swap(impl_, other.impl_);
}
NavMesh& NavMesh::operator=(NavMesh&& other) noexcept {
    if (this != &other) {
        std::swap(impl_, other.impl_);
        other.clear();
    }
    return *this;
}

void NavMesh::clear() {
    // The query points into the mesh, so it goes first.
    impl_->query.reset();
    impl_->mesh.reset();
    impl_->polygonCount = 0;
    ++impl_->revision;
}

bool NavMesh::isEmpty() const {
    return !impl_->ready();
}
uint32_t NavMesh::revision() const {
    return impl_->revision;
}
const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}
int NavMesh::polygonCount() const {
    return impl_->polygonCount;
}

// Const, yet it writes the query's search nodes and the scratch arrays in Impl, some of which
// raycast uses too; two threads must not run these on one mesh at once.
NavPathResult NavMesh::findPath(Vec3 from, Vec3 to, Vec3* corners, int capacity,
                                Vec3 searchExtents) const {
    Impl& m = *impl_;
    if (!m.ready()) {
        return {};
    }
    return m.findPath(*m.query, m.pathPolys, m.cornerFloats, from, to, corners, capacity,
                      searchExtents);
}

// Answers request i into results[i] and the block of corners that starts at i * cornersPerPath.
// With 16 corners per path, request 3 writes from corner 48 on, so corners needs room for count *
// cornersPerPath. Entries of the longer span past the end of the shorter are left alone.
void NavMesh::findPaths(std::span<const NavPathRequest> requests, std::span<NavPathResult> results,
                        Vec3* corners, int cornersPerPath) const {
    Impl& m = *impl_;
    const size_t count = std::min(requests.size(), results.size());
    if (!m.ready() || corners == nullptr || cornersPerPath <= 0) {
        std::fill(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(count),
                  NavPathResult{});
        return;
    }
    JobSystem& j = jobs();
    // Lane 0 uses the mesh's own query, so lanes needs one entry fewer than the job system has
    // lanes: 8 lanes take 7 entries. Growing the vector while jobs read it would be a race.
    while (m.lanes.size() + 1 < static_cast<size_t>(j.lanes())) {
        auto lane = std::make_unique<NavLaneQuery>();
        lane->query.reset(dtAllocNavMeshQuery());
        if (!lane->query || dtStatusFailed(lane->query->init(m.mesh.get(), kNavQueryNodes))) {
            break;  // out of memory: everything runs on the caller's query below
        }
        m.lanes.push_back(std::move(lane));
    }
    // With an entry missing, lane - 1 could index past the end of lanes, so the whole batch then
    // runs on lane 0.
    const bool spread = m.lanes.size() + 1 >= static_cast<size_t>(j.lanes());
    const auto one = [&](int i, int lane) {
        const NavPathRequest& r = requests[static_cast<size_t>(i)];
        Vec3* out = corners + static_cast<ptrdiff_t>(i) * cornersPerPath;
        dtNavMeshQuery* q = m.query.get();
        dtPolyRef* polys = m.pathPolys;
        float* cornerFloats = m.cornerFloats;
        if (lane > 0) {
            NavLaneQuery& l = *m.lanes[static_cast<size_t>(lane - 1)];
            q = l.query.get();
            polys = l.pathPolys;
            cornerFloats = l.cornerFloats;
        }
        results[static_cast<size_t>(i)] =
            m.findPath(*q, polys, cornerFloats, r.from, r.to, out, cornersPerPath, r.searchExtents);
    };
    if (!spread) {
        for (int i = 0; i < static_cast<int>(count); ++i) {
            one(i, 0);
        }
        return;
    }
    j.parallelFor(static_cast<int>(count), kPathsPerJob, [&](int begin, int end, int lane) {
        for (int i = begin; i < end; ++i) {
            one(i, lane);
        }
    });
}

NavPathResult NavMesh::Impl::findPath(dtNavMeshQuery& q, dtPolyRef* polys, float* cornerFloats,
                                      Vec3 from, Vec3 to, Vec3* corners, int capacity,
                                      Vec3 searchExtents) const {
    NavPathResult result;
    if (!from.isFinite() || !to.isFinite()) {
        return result;
    }
    Vec3 start, end;
    const dtPolyRef startRef = nearestPoly(q, from, searchExtents, start);
    const dtPolyRef endRef = nearestPoly(q, to, searchExtents, end);
    if (!startRef || !endRef) {
        return result;
    }
    float startPos[3], endPos[3];
    toDetour(start, startPos);
    toDetour(end, endPos);
    int polyCount = 0;
    if (dtStatusFailed(q.findPath(startRef, endRef, startPos, endPos, &filter, polys, &polyCount,
                                  kNavMaxPathPolys)) ||
        polyCount == 0) {
        return result;
    }
    result.status = NavPathStatus::Complete;
    // Detour also succeeds when the goal is out of reach or the route needs more than
    // kNavMaxPathPolys polygons: a route of 300 comes back as its first 256. The last polygon then
    // differs from endRef.
    if (polys[polyCount - 1] != endRef) {
        // Cut short: aim at the point of the last reachable polygon nearest the goal.
        result.status = NavPathStatus::Partial;
        q.closestPointOnPoly(polys[polyCount - 1], endPos, endPos, nullptr);
    }
    // cornerFloats holds kNavMaxCorners triples, so a capacity of 1000 is cut to 256.
    const int maxCorners = std::min(capacity, kNavMaxCorners);
    // With no room for corners the caller still learns from status whether the goal can be
    // reached, but no length is worked out.
    if (corners == nullptr || maxCorners <= 0) {
        result.truncated = true;
        return result;
    }
    int cornerCount = 0;
    const dtStatus straight = q.findStraightPath(startPos, endPos, polys, polyCount, cornerFloats,
                                                 nullptr, nullptr, &cornerCount, maxCorners);
    if (dtStatusFailed(straight)) {
        result.status = NavPathStatus::Invalid;
        return result;
    }
    result.truncated = dtStatusDetail(straight, DT_BUFFER_TOO_SMALL);
    result.cornerCount = cornerCount;
    for (int i = 0; i < cornerCount; ++i) {
        corners[i] = fromDetour(&cornerFloats[i * 3]);
        if (i > 0) {
            result.length += distance(corners[i - 1], corners[i]);
        }
    }
    return result;
}

bool NavMesh::samplePosition(Vec3 point, float maxDistance, NavSample& out) const {
    const Impl& m = *impl_;
    if (!m.ready() || !point.isFinite() || !(maxDistance > 0) || !std::isfinite(maxDistance)) {
        return false;
    }
    Vec3 nearest;
    if (!m.nearestPoly(point, {maxDistance, maxDistance, maxDistance}, nearest)) {
        return false;
    }
    // The search box reaches farther at its corners than maxDistance. With maxDistance 2, a point
    // 1.8 away in both x and z is inside the box but about 2.55 off, and is refused here.
    const float d = distance(point, nearest);
    if (d > maxDistance) {
        return false;
    }
    out = {nearest, d};
    return true;
}

// Returns true when the way is blocked. An empty mesh, non-finite input, no polygon near from and
// a failed query count as blocked too, with a zero normal and distance.
bool NavMesh::raycast(Vec3 from, Vec3 to, NavRayHit& out) const {
    Impl& m = *impl_;
    out = {from, Vec3::zero(), 0.0f};
    if (!m.ready() || !from.isFinite() || !to.isFinite()) {
        return true;
    }
    Vec3 start;
    const dtPolyRef startRef = m.nearestPoly(from, kNavDefaultSearchExtents, start);
    if (!startRef) {
        return true;
    }
    out.position = start;
    float startPos[3], endPos[3];
    toDetour(start, startPos);
    toDetour(to, endPos);
    dtRaycastHit hit{};
    hit.path = m.pathPolys;
    hit.maxPath = kNavMaxPathPolys;
    if (dtStatusFailed(m.query->raycast(startRef, startPos, endPos, &m.filter, 0, &hit))) {
        return true;
    }
    // Detour sets t to the largest float when the ray gets to its end, otherwise to the fraction
    // covered: from x 0 to x 10, a t of 0.25 stops at x 2.5.
    const bool blocked = hit.t <= 1.0f;
    Vec3 stop = blocked ? start + (to - start) * hit.t : to;
    // The ray is horizontal: put the stop point back on the surface of the polygon it ended in.
    const dtPolyRef last = hit.pathCount > 0 ? hit.path[hit.pathCount - 1] : startRef;
    float stopPos[3];
    toDetour(stop, stopPos);
    m.query->closestPointOnPoly(last, stopPos, stopPos, nullptr);
    stop = fromDetour(stopPos);
    out.position = stop;
    out.normal = blocked ? fromDetour(hit.hitNormal) : Vec3::zero();
    // Height is left out, so a slope counts by its horizontal run.
    out.distance = Vec2{stop.x - start.x, stop.z - start.z}.length();
    return blocked;
}

}  // namespace rf
