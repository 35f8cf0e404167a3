// Navigation through our layer beside raw Recast/Detour on the same 40 x 40 floor with 20 boxes:
// mesh build, path queries, and 200 agents stepping one frame.

#include <DetourNavMeshBuilder.h>
#include <DetourPathCorridor.h>
#include <Recast.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "nav_mesh_impl.h"
#include "platform/core/random.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_world.h"

namespace rf {
namespace {

// Each job is timed twice, through NavMesh or NavWorld and through direct library calls, on input
// that is built once and shared. arena() supplies the triangles, arenaMesh() the mesh built from
// them, and queryPairs() the start and end points found on that mesh. Each is a function-local
// static made on first use, and asking for the pairs builds the other two. The raw path and agent
// benchmarks borrow the query object of the shared mesh, so both sides search the same polygons;
// the build benchmarks and NavWorld make meshes of their own.
constexpr int kAgents = 200;
// Must not fall below kAgents, because agent number a takes pairs[a] without wrapping round.
constexpr int kQueryPairs = 256;
constexpr int kCornerCapacity = 64;
constexpr float kDt = 1.0f / 60.0f;
// Agents are sent back to their start after this many frames, so that they keep walking.
constexpr int kFramesPerRound = 240;

const NavGeometry& arena() {
    static const NavGeometry geometry = [] {
        NavGeometry g;
        const Mat4 world = Mat4::identity();
        // The box is 0.2 thick and centred at -0.1, which puts the top of the floor at y = 0,
        // where the query points are drawn.
        g.addBox(world, {0, -0.1f, 0}, {40, 0.2f, 40});
        for (int i = 0; i < 20; ++i) {
            // Five columns 7.5 apart and four rows 8 apart, each box shifted by -1, 0 or 1 on both
            // axes. Box 7 is in column 2 and row 1: x = -15 + 15 + 0 = 0 and z = -12 + 8 + 1 = -3.
            const float x =
                -15.0f + static_cast<float>(i % 5) * 7.5f + static_cast<float>(i * 7 % 3 - 1);
            const float z =
                -12.0f + static_cast<float>(i / 5) * 8.0f + static_cast<float>(i * 5 % 3 - 1);
            // Widths and depths cycle through 1.5, 2 and 2.5, out of step with each other; box 7
            // is 2 wide and 2.5 deep.
            const Vec3 size{1.5f + static_cast<float>(i % 3) * 0.5f, 1.5f,
                            1.5f + static_cast<float>((i + 1) % 3) * 0.5f};
            g.addBox(world, {x, size.y * 0.5f, z}, size);
        }
        return g;
    }();
    return geometry;
}

const NavMesh& arenaMesh() {
    static const NavMesh mesh = [] {
        NavMesh m;
        m.build(arena().vertices, arena().indices);
        return m;
    }();
    return mesh;
}

struct QueryPair {
    Vec3 from, to;
};

const std::vector<QueryPair>& queryPairs() {
    static const std::vector<QueryPair> pairs = [] {
        // Seeding right before the draws makes the pairs the same in every run, whichever
        // benchmarks ran earlier.
        random::seed(1234);
        std::vector<QueryPair> out;
        while (static_cast<int>(out.size()) < kQueryPairs) {
            // The floor reaches 20 from the centre, so drawing within 19 keeps the points off its
            // rim.
            const Vec3 a{random::range(-19.0f, 19.0f), 0, random::range(-19.0f, 19.0f)};
            const Vec3 b{random::range(-19.0f, 19.0f), 0, random::range(-19.0f, 19.0f)};
            NavSample sa, sb;
            // A pair with an end that cannot be placed on the mesh is drawn again, so the loop may
            // take more than 256 turns. The positions stored are the sampled ones, not the raw
            // draws.
            if (arenaMesh().samplePosition(a, 0.5f, sa) &&
                arenaMesh().samplePosition(b, 0.5f, sb)) {
                out.push_back({sa.position, sb.position});
            }
        }
        return out;
    }();
    return pairs;
}

// --- Build ---

void BM_BuildOurs(benchmark::State& state) {
    const NavGeometry& g = arena();
    for (auto _ : state) {
        // A new mesh per iteration, so its destruction is timed too, as the raw version times its
        // frees.
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.build(g.vertices, g.indices));
    }
}
BENCHMARK(BM_BuildOurs)->Unit(benchmark::kMillisecond);

// How the build time follows the cell size; argument in millimetres.
void BM_BuildOursCellSize(benchmark::State& state) {
    const NavGeometry& g = arena();
    NavBuildSettings settings;
    // 125 becomes 0.125; the other settings keep their defaults.
    settings.cellSize = static_cast<float>(state.range(0)) / 1000.0f;
    for (auto _ : state) {
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.build(g.vertices, g.indices, settings));
    }
}
BENCHMARK(BM_BuildOursCellSize)->Arg(100)->Arg(125)->Arg(200)->Unit(benchmark::kMillisecond);

// The same pipeline and parameters as NavMesh::build with default settings, called directly.
void BM_BuildRawRecast(benchmark::State& state) {
    const NavGeometry& g = arena();
    std::vector<float> verts;
    // Recast takes vertices as packed x, y, z floats; the conversion stays outside the timed loop.
    for (const Vec3& v : g.vertices) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    const int nv = static_cast<int>(g.vertices.size());
    const int nt = static_cast<int>(g.indices.size() / 3);
    // False turns off the context's logging and timers.
    rcContext ctx(false);
    for (auto _ : state) {
        rcConfig cfg{};
        cfg.cs = 1.0f / 6.0f;
        cfg.ch = 0.05f;
        cfg.walkableSlopeAngle = 45;
        // Height and climb are counted in cells of ch, the radius in cells of cs: 40 x 0.05 = 2, 8
        // x 0.05 = 0.4 and 3 / 6 = 0.5. The Detour parameters further down repeat these in world
        // units, so the two sets have to change together.
        cfg.walkableHeight = 40;
        cfg.walkableClimb = 8;
        cfg.walkableRadius = 3;
        cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
        cfg.maxSimplificationError = 1.3f;
        // Areas are counted in cells: one square unit holds about 36 cells of 1/6 by 1/6, so the
        // merge limit is about 144.
        cfg.minRegionArea = static_cast<int>(1 / (cfg.cs * cfg.cs));
        cfg.mergeRegionArea = static_cast<int>(4 / (cfg.cs * cfg.cs));
        cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        cfg.detailSampleDist = 6 * cfg.cs;
        cfg.detailSampleMaxError = cfg.ch;
        rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
        // The bounds must be widened before the grid size is computed from them. One extra cell on
        // each side makes the 40-unit floor 242 cells across.
        cfg.bmin[0] -= cfg.cs;
        cfg.bmin[2] -= cfg.cs;
        cfg.bmax[0] += cfg.cs;
        cfg.bmax[2] += cfg.cs;
        cfg.bmax[1] += 2;
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        rcHeightfield* solid = rcAllocHeightfield();
        rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                            cfg.ch);
        // Zero means not walkable. The marking call writes only the triangles that are flat
        // enough, so the rest rely on this initial value.
        std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, g.indices.data(),
                                nt, areas.data());
        rcRasterizeTriangles(&ctx, verts.data(), nv, g.indices.data(), areas.data(), nt, *solid,
                             cfg.walkableClimb);
        // The filters change which spans count as walkable, so they have to run before the compact
        // field is built from those spans.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
        // The compact field holds its own data, so the solid one can go now; the compact one must
        // last until the detail mesh has sampled its heights.
        rcFreeHeightField(solid);
        // Pulls the walkable area in by the agent's radius, so that paths can treat the agent as a
        // point. It has to come before the distance field, which the regions are grown from.
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
        rcBuildDistanceField(&ctx, *chf);
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
        rcContourSet* cset = rcAllocContourSet();
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
        rcPolyMesh* pmesh = rcAllocPolyMesh();
        rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
        rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
        rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                              *dmesh);
        // Polygons come out of Recast with flags of 0, and a default dtQueryFilter accepts only
        // polygons with some flag set, so without this no query would find one.
        for (int i = 0; i < pmesh->npolys; ++i) {
            pmesh->flags[i] = 1;
            pmesh->areas[i] = 0;
        }
        dtNavMeshCreateParams params{};
        params.verts = pmesh->verts;
        params.vertCount = pmesh->nverts;
        params.polys = pmesh->polys;
        params.polyAreas = pmesh->areas;
        params.polyFlags = pmesh->flags;
        params.polyCount = pmesh->npolys;
        params.nvp = pmesh->nvp;
        params.detailMeshes = dmesh->meshes;
        params.detailVerts = dmesh->verts;
        params.detailVertsCount = dmesh->nverts;
        params.detailTris = dmesh->tris;
        params.detailTriCount = dmesh->ntris;
        params.walkableHeight = 2;
        params.walkableRadius = 0.5f;
        params.walkableClimb = 0.4f;
        rcVcopy(params.bmin, pmesh->bmin);
        rcVcopy(params.bmax, pmesh->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        dtCreateNavMeshData(&params, &data, &size);
        dtNavMesh* mesh = dtAllocNavMesh();
        // DT_TILE_FREE_DATA hands the data buffer to the mesh, which frees it; the buffer must not
        // be freed here as well.
        mesh->init(data, size, DT_TILE_FREE_DATA);
        dtNavMeshQuery* query = dtAllocNavMeshQuery();
        query->init(mesh, kNavQueryNodes);
        benchmark::DoNotOptimize(query);
        // The query points at the mesh, so it is released first.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        rcFreePolyMeshDetail(dmesh);
        rcFreePolyMesh(pmesh);
        rcFreeContourSet(cset);
        rcFreeCompactHeightfield(chf);
    }
}
BENCHMARK(BM_BuildRawRecast)->Unit(benchmark::kMillisecond);

// --- Path queries ---

void BM_PathOurs(benchmark::State& state) {
    const NavMesh& mesh = arenaMesh();
    const std::vector<QueryPair>& pairs = queryPairs();
    Vec3 corners[kCornerCapacity];
    size_t i = 0;
    for (auto _ : state) {
        // Walks the pairs in order and wraps after 256, just as the raw version does, so both time
        // the same mix of short and long paths.
        const QueryPair& q = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(mesh.findPath(q.from, q.to, corners, kCornerCapacity));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PathOurs);

// Nearest polygons of both ends, findPath, and findStraightPath on the mesh's own query object:
// the least a caller starting from two points has to do.
void BM_PathRawDetour(benchmark::State& state) {
    // Borrowed from the static mesh, which outlives the benchmark. A search writes to the query's
    // node pool, so it cannot serve two searches at once.
    dtNavMeshQuery* query = NavMeshAccess::of(arenaMesh()).query.get();
    dtQueryFilter filter;
    const std::vector<QueryPair>& pairs = queryPairs();
    // Half sizes: the nearest polygon is sought up to 2 units away along each axis.
    const float extents[3] = {2, 2, 2};
    dtPolyRef polys[kNavMaxPathPolys];
    float straight[kCornerCapacity * 3];
    size_t i = 0;
    for (auto _ : state) {
        const QueryPair& q = pairs[i++ % pairs.size()];
        const float from[3] = {q.from.x, q.from.y, q.from.z};
        const float to[3] = {q.to.x, q.to.y, q.to.z};
        float start[3], end[3];
        dtPolyRef startRef = 0, endRef = 0;
        query->findNearestPoly(from, extents, &filter, &startRef, start);
        query->findNearestPoly(to, extents, &filter, &endRef, end);
        int polyCount = 0;
        query->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kNavMaxPathPolys);
        // If the goal was not reached, the path stops at another polygon. The end point is then
        // moved onto that last polygon, so that the straight path ends inside the corridor.
        if (polyCount > 0 && polys[polyCount - 1] != endRef) {
            query->closestPointOnPoly(polys[polyCount - 1], end, end, nullptr);
        }
        int cornerCount = 0;
        query->findStraightPath(start, end, polys, polyCount, straight, nullptr, nullptr,
                                &cornerCount, kCornerCapacity);
        benchmark::DoNotOptimize(cornerCount);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PathRawDetour);

// --- 200 agents, one frame ---

void BM_AgentsOurs(benchmark::State& state) {
    // Run with 0 and 1, the difference between the results is the cost of asking every agent for
    // its remaining distance each frame.
    const bool readRemaining = state.range(0) != 0;
    NavWorld world;
    const NavMeshId floor = world.createMesh();
    world.mesh(floor)->build(arena().vertices, arena().indices);
    const std::vector<QueryPair>& pairs = queryPairs();
    std::vector<NavAgentId> agents;
    for (int a = 0; a < kAgents; ++a) {
        agents.push_back(world.createAgent(pairs[static_cast<size_t>(a)].from));
        world.setDestination(agents.back(), pairs[static_cast<size_t>(a)].to);
    }
    int frame = 0;
    float sink = 0;
    for (auto _ : state) {
        world.update(kDt);
        if (readRemaining) {
            for (const NavAgentId id : agents) {
                sink += world.remainingDistance(id);
            }
        }
        // A round is 240 frames, or 4 seconds of walking. The reset is not timed, and the warp
        // comes first so that the destination is set with the agent back at its start.
        if (++frame % kFramesPerRound == 0) {
            state.PauseTiming();
            for (int a = 0; a < kAgents; ++a) {
                world.warp(agents[static_cast<size_t>(a)], pairs[static_cast<size_t>(a)].from);
                world.setDestination(agents[static_cast<size_t>(a)],
                                     pairs[static_cast<size_t>(a)].to);
            }
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_AgentsOurs)->Arg(0)->Arg(1)->ArgName("readRemaining")->Unit(benchmark::kMicrosecond);

// Each agent as a bare Detour path corridor: four corners ahead, steer at full speed towards the
// first, move along the surface. No acceleration, braking or turning.
void BM_AgentsRawCorridor(benchmark::State& state) {
    dtNavMeshQuery* query = NavMeshAccess::of(arenaMesh()).query.get();
    dtQueryFilter filter;
    const std::vector<QueryPair>& pairs = queryPairs();
    const float extents[3] = {2, 2, 2};
    // Held by pointer, so growth of the vector moves pointers and not corridors that own path
    // buffers.
    std::vector<std::unique_ptr<dtPathCorridor>> corridors;
    dtPolyRef polys[kNavMaxPathPolys];
    auto plan = [&](dtPathCorridor& c, const QueryPair& q) {
        const float from[3] = {q.from.x, q.from.y, q.from.z};
        const float to[3] = {q.to.x, q.to.y, q.to.z};
        float start[3], end[3];
        dtPolyRef startRef = 0, endRef = 0;
        query->findNearestPoly(from, extents, &filter, &startRef, start);
        query->findNearestPoly(to, extents, &filter, &endRef, end);
        int n = 0;
        query->findPath(startRef, endRef, start, end, &filter, polys, &n, kNavMaxPathPolys);
        // reset places the corridor at the start with a one-polygon path; setCorridor then copies
        // in the full path and target. Because it copies, all agents can share the polys buffer.
        c.reset(startRef, start);
        c.setCorridor(end, polys, n);
    };
    for (int a = 0; a < kAgents; ++a) {
        corridors.push_back(std::make_unique<dtPathCorridor>());
        // Allocates the path buffer, so it has to precede plan; its size equals the limit given to
        // findPath.
        corridors.back()->init(kNavMaxPathPolys);
        plan(*corridors.back(), pairs[static_cast<size_t>(a)]);
    }
    int frame = 0;
    for (auto _ : state) {
        for (auto& c : corridors) {
            float corners[4 * 3];
            unsigned char flags[4];
            dtPolyRef refs[4];
            const int n = c->findCorners(corners, flags, refs, 4, query, &filter);
            // No corners are left once the agent has arrived, so it stands still until the next
            // round.
            if (n == 0) {
                continue;
            }
            const float* pos = c->getPos();
            // Steering is horizontal only; movePosition takes the height from the mesh surface.
            float dir[3] = {corners[0] - pos[0], 0, corners[2] - pos[2]};
            const float len = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
            if (len < 1e-4f) {
                continue;
            }
            // At 3.5 units a second a full step is about 0.058; a nearer corner shortens it, so
            // the agent does not overshoot.
            const float stepLength = std::min(len, 3.5f * kDt);
            const float target[3] = {pos[0] + dir[0] / len * stepLength, pos[1],
                                     pos[2] + dir[2] / len * stepLength};
            c->movePosition(target, query, &filter);
        }
        if (++frame % kFramesPerRound == 0) {
            state.PauseTiming();
            // Planning again also puts each corridor back at its start, because plan resets the
            // position.
            for (int a = 0; a < kAgents; ++a) {
                plan(*corridors[static_cast<size_t>(a)], pairs[static_cast<size_t>(a)]);
            }
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AgentsRawCorridor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf
