// Closest-hit rays and sphere casts against 1,000 static boxes, through PhysicsWorld and
// through Bullet directly on an identical world. Target: ours at most 1.15 times Bullet.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "box_layout.h"
#include "platform/physics/physics_world.h"

namespace {

using namespace box_layout;

// Times one closest-hit query per iteration, with matching loops for the two libraries. Every loop
// takes the seeded queries in the same order and reports the share that hit, so a gap between the
// shares would show that the worlds answer differently. Each benchmark keeps its world in a
// function-local static, filled from the shared layout and stepped once before the timed loop
// starts.
struct OurWorld {
    rf::PhysicsWorld world;
    OurWorld() {
        for (const Box& b : layout().boxes) {
            rf::ColliderDesc d;
            d.shape = rf::ColliderShape::box({}, b.size);
            d.pose.position = b.centre;
            d.pose.rotation = rf::Quat::angleAxis(b.turn, rf::Vec3::up());
            world.createCollider(d);
        }
        world.step(0.02f);
    }
};

void BM_RaycastOurs(benchmark::State& state) {
    static OurWorld w;
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        // Wraps from query 1,023 back to 0, so a run may be longer than the query list.
        const Query& q = layout().queries[i++ % kQueries];
        rf::QueryHit hit;
        hits += w.world.raycast(q.origin, q.direction, kQueryLength, hit) ? 1 : 0;
        // Keeps the compiler from dropping the work that fills in the hit details.
        benchmark::DoNotOptimize(hit);
    }
    // Hits per iteration, from 0 to 1; the casts keep the fraction that integer division would
    // lose.
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastOurs);

void BM_RaycastBullet(benchmark::State& state) {
    static BulletWorld w;
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Query& q = layout().queries[i++ % kQueries];
        const btVector3 from = bt(q.origin);
        const btVector3 to = bt(q.origin + q.direction * kQueryLength);
        // Made anew inside the loop, as it holds the closest hit of one ray only.
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        w.world.rayTest(from, to, ray);
        hits += ray.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(ray.m_hitPointWorld);
    }
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastBullet);

void BM_SphereCastOurs(benchmark::State& state) {
    static OurWorld w;
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Query& q = layout().queries[i++ % kQueries];
        rf::QueryHit hit;
        hits += w.world.sphereCast(q.origin, kCastRadius, q.direction, kQueryLength, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereCastOurs);

void BM_SphereCastBullet(benchmark::State& state) {
    static BulletWorld w;
    // One shape serves all sweeps; only the start and end transforms change.
    const btSphereShape sphere(kCastRadius);
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Query& q = layout().queries[i++ % kQueries];
        const btVector3 from = bt(q.origin);
        const btVector3 to = bt(q.origin + q.direction * kQueryLength);
        btCollisionWorld::ClosestConvexResultCallback cast(from, to);
        // The sphere is swept between two poses with no rotation, since turning a sphere changes
        // nothing.
        w.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), cast);
        hits += cast.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(cast.m_hitPointWorld);
    }
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereCastBullet);

}  // namespace
