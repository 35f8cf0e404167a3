/*
 * Builds navigation meshes from small box scenes or hand-written triangles and checks what paths,
 * nearest-point samples and raycasts answer on them. Most tests get their surface from buildMesh
 * and compare the results with distances worked out from the scene's sizes and the agent radius.
 * The mesh owns no output: corners, samples and hits go into storage the test supplies, so a test
 * looks at the status or return value before it trusts them. Later tests cover rebuilding, refused
 * input, the build settings and a batch of paths run on worker threads.
 */
#include "platform/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "nav_test_scenes.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/jobs/job_system.h"

namespace rf {
namespace {

// The surface sits on the voxel tops, a cell height or two above the triangles; clearance from
// drops and obstacles is the agent radius plus up to one cell.
constexpr float kSurfaceSlack = 0.1f;
constexpr float kCellSlack = 0.2f;

// Uses EXPECT because googletest's ASSERT macros need a function returning void. A failed build is
// therefore reported, but the mesh is still returned and the calling test runs on with it.
NavMesh buildMesh(test::FloorLayout layout, const NavBuildSettings& settings = {}) {
    const NavGeometry g = test::testFloor(layout);
    NavMesh mesh;
    EXPECT_TRUE(mesh.build(g.vertices, g.indices, settings));
    return mesh;
}

// Where the segment a-b crosses the plane z = 0, or NaN when it does not.
float crossingX(Vec3 a, Vec3 b) {
    // A point on z = 0 counts as the positive side, so a corner lying exactly on the plane is not
    // counted as two crossings. Equal signs also cover segments parallel to the plane, which keeps
    // the divisor below from being zero.
    if ((a.z < 0) == (b.z < 0)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    // Linear interpolation: from (6, -1) to (7, 3) in x and z the fraction is 1 / 4, giving x =
    // 6.25.
    return a.x + (b.x - a.x) * (-a.z / (b.z - a.z));
}

// The straight line between the ends would pass through the wall, so a complete path needs at
// least one corner between them. The shortest detour is 2 * sqrt(6.5² + 5²), about 16.4, and the
// length must not fall more than 0.1 below it.
TEST(NavMeshPath, GoesAroundAWall) {
    const NavMesh mesh = buildMesh({.wall = true});
    Vec3 corners[32];
    const NavPathResult path = mesh.findPath({0, 0, -5}, {0, 0, 5}, corners, 32);

    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_FALSE(path.truncated);
    ASSERT_GE(path.cornerCount, 3);
    EXPECT_NEAR(corners[0].x, 0, 1e-3f);
    EXPECT_NEAR(corners[0].z, -5, 1e-3f);
    EXPECT_NEAR(corners[path.cornerCount - 1].z, 5, 1e-3f);
    // Around an end of the wall, which with the agent's clearance reaches to |x| = 6.5.
    EXPECT_GT(path.length, 2 * std::sqrt(6.5f * 6.5f + 5 * 5) - 0.1f);
    // Checking the corners alone would miss a segment that cuts through the wall between two good
    // corners, so each segment is tested where it passes z = 0. Segments that stay on one side
    // give NaN and are skipped.
    for (int i = 1; i < path.cornerCount; ++i) {
        const float x = crossingX(corners[i - 1], corners[i]);
        if (!std::isnan(x)) {
            EXPECT_GE(std::abs(x), 6.4f) << "segment " << i << " cuts through the wall";
        }
        EXPECT_NEAR(corners[i].y, 0, kSurfaceSlack);
    }
}

// With nothing in the way the path is just its two ends, 10 apart on both x and z, so sqrt(200) or
// about 14.14 long. On the walled floor a two-corner buffer is too small: the count stops at the
// capacity and truncated is set, while the status still describes the whole route.
TEST(NavMeshPath, StraightWithoutObstaclesAndTruncatedToTheBuffer) {
    const NavMesh open = buildMesh({});
    Vec3 corners[8];
    const NavPathResult straight = open.findPath({-5, 0, -5}, {5, 0, 5}, corners, 8);
    EXPECT_EQ(straight.status, NavPathStatus::Complete);
    EXPECT_EQ(straight.cornerCount, 2);
    EXPECT_NEAR(straight.length, std::sqrt(200.0f), 0.05f);

    const NavMesh walled = buildMesh({.wall = true});
    const NavPathResult cut = walled.findPath({0, 0, -5}, {0, 0, 5}, corners, 2);
    EXPECT_EQ(cut.status, NavPathStatus::Complete);
    EXPECT_EQ(cut.cornerCount, 2);
    EXPECT_TRUE(cut.truncated);
    // Asking for the status alone writes nothing.
    EXPECT_EQ(walled.findPath({0, 0, -5}, {0, 0, 5}, nullptr, 0).status, NavPathStatus::Complete);
}

// The island covers x from 14 to 18 and the floor ends at 10, so no walkable surface joins them.
// The path is still usable, but its last corner lies at 10 - 0.5 = 9.5 instead of at the goal.
TEST(NavMeshPath, UnreachableIslandGivesAPartialPathToTheNearestEdge) {
    const NavMesh mesh = buildMesh({.island = true});
    Vec3 corners[16];
    const NavPathResult path = mesh.findPath({0, 0, 0}, {16, 0, 0}, corners, 16);

    ASSERT_EQ(path.status, NavPathStatus::Partial);
    const Vec3 end = corners[path.cornerCount - 1];
    EXPECT_NEAR(end.x, 9.5f, kCellSlack);  // the floor's edge, less the agent radius
    EXPECT_NEAR(end.z, 0, kCellSlack);
    // The island itself is on the mesh: it is just not connected.
    NavSample onIsland;
    EXPECT_TRUE(mesh.samplePosition({16, 0, 0}, 0.5f, onIsland));
}

// Covers an end far to the side, a start 5 above the floor, a NaN coordinate and a mesh that was
// never built. The status is the only thing to read after such a call.
TEST(NavMeshPath, EndsOffTheMeshAreInvalid) {
    const NavMesh mesh = buildMesh({});
    Vec3 corners[4];
    EXPECT_EQ(mesh.findPath({0, 0, 0}, {40, 0, 0}, corners, 4).status, NavPathStatus::Invalid);
    EXPECT_EQ(mesh.findPath({0, 5, 0}, {1, 0, 0}, corners, 4).status, NavPathStatus::Invalid);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(mesh.findPath({nan, 0, 0}, {1, 0, 0}, corners, 4).status, NavPathStatus::Invalid);
    EXPECT_EQ(NavMesh().findPath({0, 0, 0}, {1, 0, 0}, corners, 4).status, NavPathStatus::Invalid);
}

struct SampleCase {
    const char* name;
    Vec3 point;
    float maxDistance;
    bool found;
    Vec3 expected;  // when found; y within kSurfaceSlack
    // Googletest finds this through the argument's type and prints the case name when a test
    // fails, instead of the raw bytes of the struct.
    friend void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }
};

class NavMeshSample : public testing::TestWithParam<SampleCase> {};

TEST_P(NavMeshSample, FindsTheNearestSurfacePointWithinReach) {
    // Static, so the mesh is built on the first case and shared by the rest; this works because
    // the cases only query it.
    static const NavMesh mesh = buildMesh({.wall = true});
    const SampleCase& c = GetParam();
    NavSample sample;
    ASSERT_EQ(mesh.samplePosition(c.point, c.maxDistance, sample), c.found);
    // The sample is read only after a hit. Its distance is measured in three dimensions from the
    // queried point, height included, and may not exceed the reach.
    if (c.found) {
        EXPECT_NEAR(sample.position.x, c.expected.x, kCellSlack);
        EXPECT_NEAR(sample.position.y, c.expected.y, kSurfaceSlack);
        EXPECT_NEAR(sample.position.z, c.expected.z, kCellSlack);
        EXPECT_NEAR(sample.distance, distance(c.point, sample.position), 1e-4f);
        EXPECT_LE(sample.distance, c.maxDistance);
    }
}

// The wall's clearance starts at 0.25 + 0.5 = 0.75 from its middle. From (0, 1, 0) the floor there
// is sqrt(1 + 0.75²) = 1.25 away, beyond a reach of 1. The case in reach starts at z = 0.1, since
// at z = 0 both sides would be equally near and the expected side would be undecided.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshSample,
    testing::Values(SampleCase{"AboveTheFloor", {3, 0.5f, 3}, 1, true, {3, 0, 3}},
                    SampleCase{"PastTheEdge", {10.2f, 0, 0}, 1.5f, true, {9.5f, 0, 0}},
                    SampleCase{"InsideTheWallOutOfReach", {0, 1, 0}, 1, false, {}},
                    SampleCase{"InsideTheWallInReach", {0, 1, 0.1f}, 2, true, {0, 0, 0.75f}},
                    SampleCase{"FarAway", {30, 0, 0}, 2, false, {}},
                    SampleCase{"ZeroReach", {3, 0, 3}, 0, false, {}}),
    [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

// The ray meets the edge of the walkable area, not the wall itself: -0.25 - 0.5 = -0.75, which is
// 4.25 from the start. The normal points back towards the ray's origin. At x = 8 the ray passes
// the wall's clearance at 6.5, and the hit record then holds the ray's end and a zero normal.
TEST(NavMeshRaycast, StopsAtTheWallAndRunsFreeBesideIt) {
    const NavMesh mesh = buildMesh({.wall = true});
    NavRayHit hit;
    ASSERT_TRUE(mesh.raycast({0, 0, -5}, {0, 0, 5}, hit));
    EXPECT_NEAR(hit.position.z, -0.75f, kCellSlack);
    EXPECT_NEAR(hit.distance, 4.25f, kCellSlack);
    EXPECT_NEAR(hit.normal.z, -1, 0.05f);
    EXPECT_NEAR(hit.position.y, 0, kSurfaceSlack);

    EXPECT_FALSE(mesh.raycast({8, 0, -5}, {8, 0, 5}, hit));
    EXPECT_NEAR(hit.position.z, 5, 1e-3f);
    EXPECT_EQ(hit.normal, Vec3::zero());
}

// The floors are 2.5 apart and each query reaches less than that towards the wrong one. The two
// meshes are separate objects, so what is tested is that height counts in the search and a mesh
// does not answer for a point merely above it.
TEST(NavMeshFloors, StackedMeshesNeverAnswerForEachOther) {
    const NavMesh lower = buildMesh({.height = 0});
    const NavMesh upper = buildMesh({.height = 2.5f});
    NavSample sample;

    ASSERT_TRUE(upper.samplePosition({2, 2.5f, 2}, 1, sample));
    EXPECT_NEAR(sample.position.y, 2.5f, kSurfaceSlack);
    EXPECT_FALSE(lower.samplePosition({2, 2.5f, 2}, 1, sample));
    ASSERT_TRUE(lower.samplePosition({2, 1.0f, 2}, 1.5f, sample));
    EXPECT_NEAR(sample.position.y, 0, kSurfaceSlack);

    Vec3 corners[8];
    const NavPathResult onUpper = upper.findPath({-5, 2.5f, 0}, {5, 2.5f, 0}, corners, 8);
    ASSERT_EQ(onUpper.status, NavPathStatus::Complete);
    for (int i = 0; i < onUpper.cornerCount; ++i) {
        EXPECT_NEAR(corners[i].y, 2.5f, kSurfaceSlack);
    }
    // Both ends are 2.5 above the lower surface, outside the {1, 1, 1} given here as the last
    // argument, so the lower mesh refuses them.
    EXPECT_EQ(lower.findPath({-5, 2.5f, 0}, {5, 2.5f, 0}, corners, 8, {1, 1, 1}).status,
              NavPathStatus::Invalid);
}

// The same query goes from a detour to a straight two-corner path once the open floor is built
// into the same object. The changed revision lets holders of older results notice the rebuild.
TEST(NavMeshBuild, RebuildReplacesTheSurface) {
    NavMesh mesh = buildMesh({.wall = true});
    const uint32_t firstRevision = mesh.revision();
    Vec3 corners[8];
    EXPECT_GT(mesh.findPath({0, 0, -5}, {0, 0, 5}, corners, 8).cornerCount, 2);

    const NavGeometry open = test::testFloor({});
    ASSERT_TRUE(mesh.build(open.vertices, open.indices));
    EXPECT_NE(mesh.revision(), firstRevision);
    EXPECT_EQ(mesh.findPath({0, 0, -5}, {0, 0, 5}, corners, 8).cornerCount, 2);
}

// The floor's edge is at x = 10, so a radius of 1 moves the walkable edge to 9, where the default
// radius leaves it at 9.5.
TEST(NavMeshBuild, ClearanceFollowsTheAgentRadius) {
    NavBuildSettings wide;
    wide.agentRadius = 1.0f;
    const NavMesh mesh = buildMesh({}, wide);
    NavSample sample;
    ASSERT_TRUE(mesh.samplePosition({10, 0, 0}, 2, sample));
    EXPECT_NEAR(sample.position.x, 9.0f, kCellSlack);
}

// Bad input: each case must warn, leave the mesh empty, and leave queries answering "nothing".
struct BadBuild {
    const char* name;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    NavBuildSettings settings;
    friend void PrintTo(const BadBuild& c, std::ostream* os) { *os << c.name; }
};

class NavMeshBadInput : public testing::TestWithParam<BadBuild> {};

TEST_P(NavMeshBadInput, WarnsAndLeavesTheMeshEmpty) {
    NavMesh mesh = buildMesh({});  // a good mesh first: a failed rebuild must not keep it
    // Drops whatever the good build logged, so the last entry checked below can only come from the
    // failed one.
    clearLog();
    const BadBuild& c = GetParam();

    EXPECT_FALSE(mesh.build(c.vertices, c.indices, c.settings));

    EXPECT_TRUE(mesh.isEmpty());
    EXPECT_EQ(mesh.polygonCount(), 0);
    ASSERT_FALSE(logEntries().empty());
    EXPECT_EQ(logEntries().back().level, LogLevel::Warning);
    EXPECT_NE(logEntries().back().text.find("NavMesh build"), std::string::npos);
    Vec3 corners[4];
    NavSample sample;
    NavRayHit hit;
    EXPECT_EQ(mesh.findPath({0, 0, 0}, {1, 0, 1}, corners, 4).status, NavPathStatus::Invalid);
    EXPECT_FALSE(mesh.samplePosition({0, 0, 0}, 5, sample));
    // On an empty mesh a raycast reports a hit at distance 0, not a free run. A caller that moves
    // as far as the ray allows therefore stays where it is.
    EXPECT_TRUE(mesh.raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.distance, 0);
}

const std::vector<Vec3> kQuad = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
// Two triangles sharing the diagonal 0-2, wound so that their normals point up.
const std::vector<int> kQuadIndices = {0, 2, 1, 0, 3, 2};
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The corner limits are tested just outside the range: 2 and 7 are refused here, while 3 and 6
// build in PolygonShapeSettingsTakeEffect. The last two cases have valid numbers but leave nothing
// to walk on: a vertical quad, and a triangle with 0.6 sides that vanishes once 0.5 of clearance
// is taken from its edges.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBadInput,
    testing::Values(
        BadBuild{"NoTriangles", {}, {}, {}},
        BadBuild{"IndicesNotInThrees", kQuad, {0, 1, 2, 3}, {}},
        BadBuild{"IndexOutOfRange", kQuad, {0, 1, 7}, {}},
        BadBuild{"NegativeIndex", kQuad, {0, -1, 2}, {}},
        BadBuild{"NanVertex", {{0, 0, 0}, {kNan, 0, 0}, {0, 0, 1}}, {0, 1, 2}, {}},
        BadBuild{"InfiniteVertex", {{0, 0, 0}, {1, kInf, 0}, {0, 0, 1}}, {0, 1, 2}, {}},
        BadBuild{"ZeroCellSize", kQuad, kQuadIndices, {.cellSize = 0}},
        BadBuild{"NanRadius", kQuad, kQuadIndices, {.agentRadius = kNan}},
        BadBuild{"TwoCornersPerPolygon", kQuad, kQuadIndices, {.vertsPerPolygon = 2}},
        BadBuild{"SevenCornersPerPolygon", kQuad, kQuadIndices, {.vertsPerPolygon = 7}},
        BadBuild{"DetailSamplesTooClose", kQuad, kQuadIndices, {.detailSampleDistance = 0.5f}},
        BadBuild{"NegativeMergeArea", kQuad, kQuadIndices, {.mergeRegionArea = -1}},
        BadBuild{"NanEdgeError", kQuad, kQuadIndices, {.maxEdgeError = kNan}},
        BadBuild{"OnlyAWall", {{0, 0, 0}, {5, 0, 0}, {5, 3, 0}, {0, 3, 0}}, {0, 1, 2, 0, 2, 3}, {}},
        BadBuild{"TooSmallToStandOn", {{0, 0, 0}, {0.6f, 0, 0}, {0.6f, 0, 0.6f}}, {0, 1, 2}, {}}),
    [](const testing::TestParamInfo<BadBuild>& info) { return std::string(info.param.name); });

// The polygon settings reach the build: fewer corners or shorter edges make more polygons.
TEST(NavMeshBuild, PolygonShapeSettingsTakeEffect) {
    struct Case {
        const char* what;
        NavBuildSettings coarse, fine;
    };
    // An edge length of 0 stands on the coarse side: it has to give fewer polygons than a limit of
    // 1, so it does not act as a very short limit.
    const Case cases[] = {
        {"corners per polygon", {.vertsPerPolygon = 6}, {.vertsPerPolygon = 3}},
        {"edge length", {.maxEdgeLength = 0}, {.maxEdgeLength = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NavMesh coarse = buildMesh({}, c.coarse);
        const NavMesh fine = buildMesh({}, c.fine);
        ASSERT_FALSE(coarse.isEmpty());
        ASSERT_FALSE(fine.isEmpty());
        EXPECT_LT(coarse.polygonCount(), fine.polygonCount());
    }
}

TEST(NavMeshBuild, WindingDoesNotMatter) {
    // The same two triangles as kQuadIndices with the corner order reversed, so their normals
    // point down.
    const std::vector<int> flipped = {0, 1, 2, 0, 2, 3};
    NavMesh a, b;
    ASSERT_TRUE(a.build(kQuad, kQuadIndices));
    ASSERT_TRUE(b.build(kQuad, flipped));
    EXPECT_EQ(a.polygonCount(), b.polygonCount());
}

// A batch on workers answers as findPath one after another, unreachable and off-mesh ends and a
// short corner buffer included.
TEST(NavMeshPaths, ABatchOnWorkersMatchesPathsOneByOne) {
    const NavMesh mesh = buildMesh({.wall = true, .island = true});
    std::mt19937 rng(5);
    // The range goes 2 beyond the floor on each side, so some ends can land off the mesh. The
    // fixed seed makes a run repeatable.
    std::uniform_real_distribution<float> across(-12, 12);
    std::vector<NavPathRequest> requests;
    for (int i = 0; i < 300; ++i) {
        requests.push_back({{across(rng), 0, across(rng)}, {across(rng), 0, across(rng)}});
    }
    requests[3].to = {100, 0, 0};
    constexpr int kCorners = 6;
    std::vector<NavPathResult> results(requests.size());
    // One flat array with kCorners slots for each request: the corners of request i start at i *
    // kCorners, so request 2 owns slots 12 to 17.
    std::vector<Vec3> corners(requests.size() * kCorners);
    // Declared outside the block below so that it outlives the engine, which is handed only a
    // pointer to it.
    JobSystem workers(3);
    {
        Engine engine;
        engine.provide(&workers);
        mesh.findPaths(requests, results, corners.data(), kCorners);
    }
    int complete = 0;
    for (size_t i = 0; i < requests.size(); ++i) {
        Vec3 one[kCorners];
        const NavPathResult r = mesh.findPath(requests[i].from, requests[i].to, one, kCorners);
        // Lengths and corners are compared exactly, without a tolerance, so running on workers may
        // not change even the last bit.
        ASSERT_EQ(results[i].status, r.status) << i;
        ASSERT_EQ(results[i].cornerCount, r.cornerCount) << i;
        ASSERT_EQ(results[i].length, r.length) << i;
        ASSERT_EQ(results[i].truncated, r.truncated) << i;
        for (int k = 0; k < r.cornerCount; ++k) {
            ASSERT_EQ(corners[i * kCorners + static_cast<size_t>(k)], one[k]) << i;
        }
        complete += r.status == NavPathStatus::Complete ? 1 : 0;
    }
    // Guards the comparison itself: two sets of results that were nearly all Invalid would match
    // too and prove little.
    EXPECT_GT(complete, 100);
    EXPECT_EQ(results[3].status, NavPathStatus::Invalid);
}

}  // namespace
}  // namespace rf
