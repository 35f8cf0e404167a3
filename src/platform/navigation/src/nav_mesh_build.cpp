// Building a NavMesh: triangles -> voxels -> walkable regions -> polygons -> Detour tile.

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "nav_mesh_impl.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh.h"

namespace rf {
namespace {

// About 16.8 million cells; at a cell size of 0.25 that is a square of 1024 metres a side.
constexpr long kMaxGridCells = 4096L * 4096L;
// Keeps 0.4 / 0.1 from rounding to 3 cells instead of 4.
constexpr float kCellRoundingSlack = 1e-4f;

// Recast reports its own failures through its context; pass them on to our log.
class BuildContext : public rcContext {
  public:
    BuildContext() : rcContext(true) {}

  protected:
    // Progress messages are dropped, so only warnings and errors reach the log.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_PROGRESS) {
            logWarning("NavMesh build: " + std::string(msg, static_cast<size_t>(len)));
        }
    }
};

// Recast objects must go back through the rcFree function of their own kind. Held in unique_ptr
// with these deleters, they are released on every early return in build.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Returns false so that build can log and leave in one statement. The mesh is empty at that point
// because build clears it first and installs the new one last.
bool fail(const std::string& why) {
    logWarning("NavMesh build: " + why + "; the mesh is left empty");
    return false;
}

bool settingsValid(const NavBuildSettings& s) {
    const bool finite = std::isfinite(s.agentRadius) && std::isfinite(s.agentHeight) &&
                        std::isfinite(s.agentMaxClimb) && std::isfinite(s.agentMaxSlope) &&
                        std::isfinite(s.cellSize) && std::isfinite(s.cellHeight) &&
                        std::isfinite(s.minRegionArea) && std::isfinite(s.mergeRegionArea) &&
                        std::isfinite(s.maxEdgeLength) && std::isfinite(s.maxEdgeError) &&
                        std::isfinite(s.detailSampleDistance) && std::isfinite(s.detailMaxError);
    // Infinity would pass the lower bounds below, hence the separate finite test. Three cell
    // heights make walkableHeight at least 3, the least Recast accepts, and DT_VERTS_PER_POLYGON
    // is the most corners a Detour polygon can hold.
    return finite && s.cellSize > 0 && s.cellHeight > 0 && s.agentRadius >= 0 &&
           s.agentMaxClimb >= 0 && s.agentMaxSlope >= 0 && s.agentMaxSlope < 90 &&
           s.minRegionArea >= 0 && s.agentHeight >= 3 * s.cellHeight && s.mergeRegionArea >= 0 &&
           s.maxEdgeLength >= 0 && s.maxEdgeError >= 0 && s.vertsPerPolygon >= 3 &&
           s.vertsPerPolygon <= DT_VERTS_PER_POLYGON &&
           (s.detailSampleDistance == 0 || s.detailSampleDistance >= 0.9f) && s.detailMaxError >= 0;
}

// Rounds up so that the agent's height and radius are not understated: 2.1 at a cell of 0.25 is
// 8.4, giving 9. The slack keeps a quotient just above a whole number, such as 8.00001, at 8.
int cellsUp(float metres, float cell) {
    return static_cast<int>(std::ceil(metres / cell - kCellRoundingSlack));
}
// Rounds down so that the agent is not credited with a higher climb: 0.9 at a cell of 0.25 is 3.6,
// giving 3.
int cellsDown(float metres, float cell) {
    return static_cast<int>(std::floor(metres / cell + kCellRoundingSlack));
}

// Walkable by slope alone, from either side: the winding of the source meshes is not ours.
std::vector<unsigned char> walkableAreas(const std::vector<float>& verts,
                                         std::span<const int> indices, float maxSlopeDeg) {
    // The y of a unit normal is the cosine of the slope angle, so a limit of 45 degrees asks for
    // at least about 0.707.
    const float minUp = std::cos(maxSlopeDeg * kDegToRad);
    std::vector<unsigned char> areas(indices.size() / 3, RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        const float* a = &verts[static_cast<size_t>(indices[t * 3]) * 3];
        const float* b = &verts[static_cast<size_t>(indices[t * 3 + 1]) * 3];
        const float* c = &verts[static_cast<size_t>(indices[t * 3 + 2]) * 3];
        const Vec3 n = cross(fromDetour(b) - fromDetour(a), fromDetour(c) - fromDetour(a));
        const float len = n.length();
        // A triangle without area has no normal; the len test avoids dividing by zero and leaves
        // it RC_NULL_AREA.
        if (len > 0 && std::abs(n.y) / len >= minUp) {
            areas[t] = RC_WALKABLE_AREA;
        }
    }
    return areas;
}

}  // namespace

// Runs the Recast stages in turn, each feeding the next, then packs the result for Detour. The old
// mesh is gone even when the build fails, the given settings are kept either way, and clear has
// already raised the revision.
bool NavMesh::build(std::span<const Vec3> vertices, std::span<const int> indices,
                    const NavBuildSettings& settings) {
    clear();
    impl_->settings = settings;

    if (!settingsValid(settings)) {
        return fail(
            "invalid settings (sizes must be positive, slope below 90 degrees, height at "
            "least three cell heights, 3 to 6 corners per polygon, detail sample distance 0 or "
            "at least 0.9 cells)");
    }
    if (vertices.empty() || indices.size() < 3) {
        return fail("no triangles given");
    }
    if (indices.size() % 3 != 0) {
        return fail("index count " + std::to_string(indices.size()) + " is not a multiple of 3");
    }
    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (!vertices[i].isFinite()) {
            return fail("vertex " + std::to_string(i) + " is not finite");
        }
        verts.insert(verts.end(), {vertices[i].x, vertices[i].y, vertices[i].z});
    }
    // walkableAreas reads verts through these indices without a check of its own, so the range is
    // settled here. The negative test comes first, as the cast would turn -1 into a huge value.
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) {
            return fail("index " + std::to_string(i) + " (" + std::to_string(indices[i]) +
                        ") is outside the " + std::to_string(vertices.size()) + " vertices");
        }
    }

    const int vertexCount = static_cast<int>(vertices.size());
    const int triangleCount = static_cast<int>(indices.size() / 3);
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Recast wants these in cells: height and climb divide by ch, radius and edge length by cs. A
    // radius of 0.6 with cs 0.25 is 2.4 cells, so 3.
    cfg.walkableHeight = cellsUp(settings.agentHeight, cfg.ch);
    cfg.walkableClimb = cellsDown(settings.agentMaxClimb, cfg.ch);
    cfg.walkableRadius = cellsUp(settings.agentRadius, cfg.cs);
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = settings.maxEdgeError;
    // Areas divide by the area of one cell: 2 square metres at cs 0.25 is 2 / 0.0625, or 32 cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(settings.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = settings.vertsPerPolygon;
    // These two go the other way: the settings are in cells and Recast takes world units.
    cfg.detailSampleDist = settings.detailSampleDistance * cfg.cs;
    cfg.detailSampleMaxError = settings.detailMaxError * cfg.ch;
    rcCalcBounds(verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    // A cell of margin around the triangles keeps the grid from being empty for a single
    // upright wall, and headroom above the highest surface.
    cfg.bmin[0] -= cfg.cs;
    cfg.bmin[2] -= cfg.cs;
    cfg.bmax[0] += cfg.cs;
    cfg.bmax[2] += cfg.cs;
    cfg.bmax[1] += settings.agentHeight;
    // Has to follow the margins above, since the grid size comes from the widened bounds.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<long>(cfg.width) * cfg.height > kMaxGridCells) {
        return fail("the triangles span " + std::to_string(cfg.width) + " x " +
                    std::to_string(cfg.height) +
                    " cells, too many for one mesh; use a larger "
                    "cell size");
    }

    BuildContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return fail("out of memory for the height field");
    }
    const std::vector<unsigned char> areas = walkableAreas(verts, indices, settings.agentMaxSlope);
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertexCount, indices.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb)) {
        return fail("rasterising the triangles failed");
    }
    // This filter can make spans walkable again, so it runs before the ledge filter, whose verdict
    // it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return fail("building the compact height field failed");
    }
    // Later stages read only the compact field, so freeing this one now lowers their peak memory.
    solid.reset();
    // Eroding by the radius lets a path treat the agent as a point, since its centre fits wherever
    // floor remains. rcBuildRegions reads the distance field, so that must be built before it.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("building walkable regions failed");
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                      *contours, RC_CONTOUR_TESS_WALL_EDGES)) {
        return fail("tracing region contours failed");
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        return fail("building polygons failed");
    }
    if (polys->npolys == 0) {
        return fail("nothing is walkable for this agent");
    }
    // Detour keeps vertex indices in 16 bits and would refuse such a count when packing; testing
    // here gives a message that names the cure.
    if (polys->nverts >= 0xffff) {
        return fail("too many polygon vertices for one mesh; use a larger cell size");
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return fail("building the height detail failed");
    }
    // The query filter in Impl passes only polygons with kNavWalkableFlag, so without this no
    // query would find one. It must happen before packing, which copies areas and flags into the
    // tile.
    for (int i = 0; i < polys->npolys; ++i) {
        const bool walkable = polys->areas[i] == RC_WALKABLE_AREA;
        polys->areas[i] = 0;
        polys->flags[i] = walkable ? kNavWalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, not the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* tileData = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) {
        return fail("packing the polygons into a tile failed");
    }
    std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(tileData);
        return fail("out of memory for the mesh");
    }
    // With DT_TILE_FREE_DATA the mesh takes over tileData and frees it with the tile, but only
    // when init succeeds; on failure it is still ours to free.
    if (dtStatusFailed(mesh->init(tileData, tileSize, DT_TILE_FREE_DATA))) {
        dtFree(tileData);
        return fail("initialising the mesh failed");
    }
    // Declared after mesh, so a failure here destroys the query before the mesh it points to.
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kNavQueryNodes))) {
        return fail("initialising the mesh queries failed");
    }
    // No step after this can fail, so mesh, query and polygon count change together.
    impl_->mesh = std::move(mesh);
    impl_->query = std::move(query);
    impl_->polygonCount = polys->npolys;
    return true;
}

}  // namespace rf
