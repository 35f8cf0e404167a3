// Rays, casts and overlaps: masks, the trigger option, rays from inside, initial overlaps of
// casts, result order and buffer capacity.
#include <array>
#include <limits>
#include <random>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/engine.h"
#include "platform/jobs/job_system.h"

namespace rf {
namespace {

// An infinite maximum distance gives a ray with no end.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Three 1 m walls across +X at x = 2, 4 and 6: the middle one a trigger on layer 2, the last
// one on layer 9.
class QueryTest : public PhysicsTest {
  protected:
    // The base SetUp has to run first, before the walls are added. Each wall is 1 m thick, so the
    // faces towards the origin are at x = 1.5, 3.5 and 5.5; the distances expected in these tests
    // come from those three numbers.
    void SetUp() override {
        PhysicsTest::SetUp();
        near = staticBox({2, 0, 0}, {1, 4, 4});
        trigger = staticBox({4, 0, 0}, {1, 4, 4}, kRaySkipLayer, true);
        far = staticBox({6, 0, 0}, {1, 4, 4}, 9);
    }
    ColliderId near, trigger, far;
};

// One row of the raycast table. The ray runs along +X in each row, and expectedDistance is not
// read when expectedWall is -1.
struct RayCase {
    const char* name;
    Vec3 origin;
    uint32_t mask;
    TriggerQuery triggers;
    int expectedWall;  // 0 near, 1 trigger, 2 far, -1 none
    float expectedDistance;
};

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, ClosestHitFollowsMaskAndTriggerOption) {
    const RayCase& c = GetParam();
    QueryHit hit;
    const bool found = world.raycast(c.origin, {1, 0, 0}, kUnlimited, hit, {c.mask, c.triggers});
    // On a miss there is no hit to compare, so the test ends before reading it.
    if (c.expectedWall < 0) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    // The order must match the numbering of expectedWall.
    const ColliderId walls[] = {near, trigger, far};
    EXPECT_EQ(hit.collider, walls[c.expectedWall]);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 0.02f);
    // The normal points back against the ray, out of the face that was hit.
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, c.origin.x + hit.distance, 1e-4f);
    // The walls are static colliders without a body, so the hit names none.
    EXPECT_TRUE(hit.body.isNull());
}

// Distances are the face's x minus the origin's x. From x = 2, inside the near wall and with
// triggers ignored, the far wall is 5.5 - 2 = 3.5 away; from 2.5, on the near wall's back face,
// the trigger is 3.5 - 2.5 = 1 away. Clearing layer 0 removes the near wall, and layer 5 holds no
// wall at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"AllLayers", {0, 0, 0}, kAllLayers, TriggerQuery::Collide, 0, 1.5f},
        RayCase{"SkipsMaskedLayer", {0, 0, 0}, ~layerBit(0), TriggerQuery::Collide, 1, 3.5f},
        RayCase{"OrdinaryRayLayersSkipLayer2",
                {0, 0, 0},
                kOrdinaryRayLayers & ~layerBit(0),
                TriggerQuery::Collide,
                2,
                5.5f},
        RayCase{"IgnoresTriggers", {0, 0, 0}, ~layerBit(0), TriggerQuery::Ignore, 2, 5.5f},
        RayCase{"OriginInsideIsIgnored", {2, 0, 0}, kAllLayers, TriggerQuery::Ignore, 2, 3.5f},
        RayCase{
            "OriginOnSurfaceIsIgnored", {2.5f, 0, 0}, kAllLayers, TriggerQuery::Collide, 1, 1.0f},
        RayCase{"NothingLeft", {0, 0, 0}, layerBit(5), TriggerQuery::Collide, -1, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(QueryTest, RayStopsAtMaxDistance) {
    QueryHit hit;
    // The near face is at 1.5, so 1.4 ends just short of it and 1.6 just reaches it.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 1.4f, hit));
    EXPECT_TRUE(world.raycast({0, 0, 0}, {2, 0, 0}, 1.6f, hit)) << "direction need not be unit";
}

TEST_F(QueryTest, RaycastAllIsNearestFirstAndKeepsTheFirstWithinCapacity) {
    std::array<QueryHit, 4> hits;
    ASSERT_EQ(world.raycastAll({0, 0, 0}, {1, 0, 0}, kUnlimited, hits.data(), 4), 3);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, trigger);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    // With room for two, the result is the number written, not the number of walls on the ray, and
    // the two kept are the closest.
    ASSERT_EQ(world.raycastAll({0, 0, 0}, {1, 0, 0}, kUnlimited, hits.data(), 2), 2);
    EXPECT_EQ(hits[1].collider, trigger);
    EXPECT_EQ(world.raycastAll({2, 0, 0}, {1, 0, 0}, kUnlimited, hits.data(), 4,
                               {kAllLayers, TriggerQuery::Ignore}),
              1)
        << "starts inside the near wall and skips the trigger";
}

// A ray that starts inside a collider passes over it, so a body can cast from its own centre
// without hitting itself. The same collider is hit normally by a ray that starts outside.
TEST_F(PhysicsTest, RayFromInsideABodysColliderHitsWhatIsBeyond) {
    floor();
    ColliderId own;
    const BodyId grenade = sphere({0, 3, 0}, 0.2f, &own);
    // The value set on the body should come back in hits on its collider, as checked below.
    world.setBodyUserData(grenade, 7);
    QueryHit hit;
    ASSERT_TRUE(world.raycast({0, 3, 0}, {0, -1, 0}, 50, hit));
    EXPECT_NE(hit.collider, own);
    EXPECT_NEAR(hit.distance, 3.0f, 0.02f);
    // From y = 5 the ray starts outside the sphere, whose top is at 3.2, and meets it before the
    // floor.
    ASSERT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, 50, hit));
    EXPECT_EQ(hit.collider, own);
    EXPECT_EQ(hit.body, grenade);
    EXPECT_EQ(hit.bodyUserData, 7u);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, SingleCastSkipsWhatItStartsInButBufferedCastReportsIt) {
    // A character capsule under a ceiling: the headroom probe starts inside the capsule.
    const ColliderId ceiling = staticBox({0, 3.5f, 0}, {4, 1, 4});
    ColliderId own;
    // The capsule is 2 m high around y = 1, so the probe sphere of radius 0.25 at the same centre
    // starts wholly inside it.
    body({0, 1, 0}, ColliderShape::capsule({}, 0.5f, 2.0f), 1.0f, &own);
    QueryHit hit;
    ASSERT_TRUE(world.sphereCast({0, 1, 0}, 0.25f, {0, 1, 0}, 5, hit));
    EXPECT_EQ(hit.collider, ceiling);
    // The ceiling's underside is at 3.5 - 0.5 = 3, 2 m above the start; the probe touches it a
    // radius sooner, after 1.75 m.
    EXPECT_NEAR(hit.distance, 2.0f - 0.25f, 0.02f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-2f);
    EXPECT_NEAR(hit.point.y, 3.0f, 0.02f);

    std::array<QueryHit, 8> hits;
    // The buffered form lists the overlapped capsule at distance 0, ahead of the ceiling. A caller
    // that wants only what lies beyond has to skip its own collider in the results.
    ASSERT_EQ(world.sphereCastAll({0, 1, 0}, 0.25f, {0, 1, 0}, 5, hits.data(), 8), 2);
    EXPECT_EQ(hits[0].collider, own);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, ceiling);
    EXPECT_NEAR(hits[1].distance, 1.75f, 0.02f);
}

TEST_F(PhysicsTest, BufferedCastReportsInitialOverlapsEvenWithoutDistance) {
    // The wall probe of a character touching a wall: a tiny sweep still finds the wall.
    const ColliderId wall = staticBox({1, 1, 0}, {1, 4, 4});
    std::array<QueryHit, 8> hits;
    // The capsule reaches from x = 0 to 0.6 and the wall begins at 0.5, so they overlap by 0.1
    // before the sweep starts. With a length of 0 the hit can come only from that overlap.
    ASSERT_EQ(world.capsuleCastAll({0.3f, 0.5f, 0}, {0.3f, 1.5f, 0}, 0.3f, {1, 0, 0}, 0.0f,
                                   hits.data(), 8),
              1);
    EXPECT_EQ(hits[0].collider, wall);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-2f) << "from the wall towards the capsule";
}

TEST_F(QueryTest, CapsuleCastHitsLikeItsSweptShape) {
    QueryHit hit;
    // The two points are the centres of the end caps. The capsule's side is 0.5 ahead of its axis,
    // so it meets the face at 1.5 after 1 m.
    ASSERT_TRUE(world.capsuleCast({0, -1, 0}, {0, 1, 0}, 0.5f, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 1.0f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-2f);
    // Lying along X, the capsule's front cap reaches the wall sooner.
    ASSERT_TRUE(world.capsuleCast({-1, 0, 0}, {0.5f, 0, 0}, 0.25f, {1, 0, 0}, 10, hit));
    // Distance is how far the shape travels, not how far the wall is from either point: the front
    // cap starts with its tip at 0.5 + 0.25 = 0.75, leaving 0.75 to go.
    EXPECT_NEAR(hit.distance, 1.5f - 0.5f - 0.25f, 0.02f);
}

TEST_F(QueryTest, SphereCastAllSortsByDistanceAndFollowsFilter) {
    std::array<QueryHit, 8> hits;
    ASSERT_EQ(world.sphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 10, hits.data(), 8), 3);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[2].collider, far);
    // The far face is at 5.5 and the sphere's radius is 0.5, so its centre travels 5 m.
    EXPECT_NEAR(hits[2].distance, 5.0f, 0.02f);
    // Dropping layer 9 removes the far wall and Ignore removes the trigger, which leaves the near
    // one.
    ASSERT_EQ(world.sphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 10, hits.data(), 8,
                                  {~layerBit(9), TriggerQuery::Ignore}),
              1);
    EXPECT_EQ(hits[0].collider, near);
}

TEST_F(PhysicsTest, OverlapSphereListsEveryColliderInCreationOrder) {
    // A body with two colliders is listed twice; the trigger only without TriggerQuery::Ignore.
    const ColliderId second = staticBox({1, 0, 0}, {1, 1, 1});
    const ColliderId volume = staticBox({0, 0, 1}, {1, 1, 1}, 2, true);
    ColliderId first;
    const BodyId crate = body({-1, 0, 0}, ColliderShape::box({}, {1, 1, 1}), 1.0f, &first);
    ColliderDesc lid;
    // The shape's centre is relative to the body, so the lid spans y 0.5 to 1 above the crate. Its
    // nearest point to the origin is (-0.5, 0.5, 0), about 0.71 away and inside the 1 m sphere.
    lid.shape = ColliderShape::box({0, 0.75f, 0}, {1, 0.5f, 1});
    lid.body = crate;
    const ColliderId third = world.createCollider(lid);
    // Out of reach, so it must not be listed.
    staticBox({10, 0, 0}, {1, 1, 1});

    std::array<ColliderId, 8> found;
    ASSERT_EQ(world.overlapSphere({0, 0, 0}, 1.0f, found.data(), 8), 4);
    // The variable names do not follow the creation order: second and volume were made before the
    // crate's two colliders, so they come first.
    EXPECT_EQ(found[0], second);
    EXPECT_EQ(found[1], volume);
    EXPECT_EQ(found[2], first);
    EXPECT_EQ(found[3], third);
    ASSERT_EQ(
        world.overlapSphere({0, 0, 0}, 1.0f, found.data(), 8, {kAllLayers, TriggerQuery::Ignore}),
        3);
    // A short buffer is filled in creation order as well, so what gets cut is the latest made, not
    // the farthest.
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, 1.0f, found.data(), 2), 2);
    EXPECT_EQ(found[1], volume);
}

TEST_F(PhysicsTest, DisabledColliderIsAbsentFromQueries) {
    const ColliderId box = staticBox({2, 0, 0}, {1, 1, 1});
    QueryHit hit;
    // No step runs between the switch and the ray, so queries must see the change at once. The id
    // stays usable while the collider is disabled.
    world.setColliderEnabled(box, false);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 10, hit));
    world.setColliderEnabled(box, true);
    EXPECT_TRUE(world.raycast({0, 0, 0}, {1, 0, 0}, 10, hit));
}

TEST_F(PhysicsTest, MovedStaticColliderIsFoundWhereItWent) {
    const ColliderId box = staticBox({2, 0, 0}, {1, 1, 1});
    // Replaces position, rotation and scale together, again without a step before the queries.
    world.setColliderPose(box, {{0, 0, 5}, Quat::angleAxis(45, Vec3::up()), {2, 1, 1}});
    QueryHit hit;
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 10, hit));
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 10, hit));
    // A 2 x 1 x 1 box turned 45 degrees about Y: along world Z its short side is met first,
    // 0.5 / cos 45 from its centre.
    const Bounds b = world.colliderBounds(box);
    // The half sizes 1 and 0.5, both turned by 45 degrees, add up along X: (1 + 0.5) x 0.7071 =
    // 1.06.
    EXPECT_NEAR(b.extents.x, 1.5f * 0.70710678f, 1e-3f);
    EXPECT_NEAR(hit.distance, 5.0f - 0.5f * 1.41421356f, 0.02f);
}

TEST_F(PhysicsTest, MeshIsHitFromTheFrontOnly) {
    // A floor square at y = 0 whose corners run clockwise seen from above.
    const std::vector<Vec3> corners = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    // Two triangles share the diagonal from corner 0 to corner 2, and both keep the clockwise
    // order that makes the upper side the front.
    const std::vector<uint32_t> triangles = {0, 1, 2, 0, 2, 3};
    ColliderDesc d;
    d.shape = ColliderShape::mesh(corners, triangles);
    // The scaled square reaches x = 2 and z = 3. The ray at (1.5, 2.5) would miss the unscaled
    // one, which ends at 1, so a hit shows that the scale is applied.
    d.pose.scale = {2, 1, 3};
    const ColliderId mesh = world.createCollider(d);
    QueryHit hit;
    ASSERT_TRUE(world.raycast({1.5f, 2, 2.5f}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // From below, the ray meets the back of the triangles and passes through.
    EXPECT_FALSE(world.raycast({0, -2, 0}, {0, 1, 0}, 10, hit));
    EXPECT_NEAR(world.colliderBounds(mesh).extents.z, 3.0f, 1e-3f);
    // The shape read back points into the world's own copy; setting it again is safe.
    world.setColliderShape(mesh, world.colliderShape(mesh));
    EXPECT_TRUE(world.raycast({1.5f, 2, 2.5f}, {0, -1, 0}, 10, hit));
}

// A batch on workers answers as the same rays cast one after another, bad rays included.
TEST_F(PhysicsTest, ARayBatchOnWorkersMatchesSingleRays) {
    // A fixed seed repeats the same boxes and rays on each run with the same standard library.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-20, 20), unit(-1, 1), size(0.5f, 3);
    for (int i = 0; i < 200; ++i) {
        staticBox({across(rng), across(rng) * 0.1f, across(rng)}, {size(rng), size(rng), size(rng)},
                  i % 3);
    }
    world.step(kStep);
    std::vector<RayQuery> rays;
    for (int i = 0; i < 2000; ++i) {
        RayQuery r;
        r.origin = {across(rng), 0, across(rng)};
        r.direction = {unit(rng), unit(rng) * 0.2f, unit(rng)};
        // Unlimited and bounded rays are mixed, as are the layer masks below: every fourth ray
        // sees layer 0 alone, while the boxes are spread over layers 0 to 2.
        r.maxDistance = i % 5 == 0 ? std::numeric_limits<float>::infinity() : 15.0f;
        r.filter.layerMask = i % 4 == 0 ? 1u : kAllLayers;
        rays.push_back(r);
    }
    // A ray without direction. It must come back as a miss and leave its neighbours' answers in
    // place.
    rays[7].direction = Vec3::zero();
    // One slot for each ray; a result belongs to the ray with the same index.
    std::vector<QueryHit> batch(rays.size());
    // Declared outside the block so that it outlives the engine, which is handed a pointer to it.
    // The engine is gone before the single rays below are cast.
    JobSystem workers(3);
    {
        Engine engine;
        engine.provide(&workers);
        world.raycastBatch(rays, batch);
    }
    int hits = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
        QueryHit one;
        const bool found = world.raycast(rays[i].origin, rays[i].direction, rays[i].maxDistance,
                                         one, rays[i].filter);
        // The batch has no return value for each ray, so a null collider is what marks a miss.
        ASSERT_EQ(!batch[i].collider.isNull(), found) << i;
        if (found) {
            ++hits;
            ASSERT_EQ(batch[i].collider, one.collider) << i;
            // Compared exactly, not within a tolerance: the batch has to give the very same
            // numbers as a single ray.
            ASSERT_EQ(batch[i].distance, one.distance) << i;
            ASSERT_EQ(batch[i].normal, one.normal) << i;
        }
    }
    // Guards against an empty comparison: if nearly all rays missed, the checks above would prove
    // little.
    EXPECT_GT(hits, 200);
    EXPECT_TRUE(batch[7].collider.isNull());
}

}  // namespace
}  // namespace rf
