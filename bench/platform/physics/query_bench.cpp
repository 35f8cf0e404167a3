// Closest-hit rays and sphere casts against 1,000 static boxes, through PhysicsWorld and
// through Bullet directly on an identical world. Target: ours at most 1.15 times Bullet.
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_world.h"

namespace {

constexpr int kBoxes = 1000;
constexpr int kQueries = 1024;
constexpr float kQueryLength = 50.0f;
constexpr float kCastRadius = 0.3f;

struct Box {
    rf::Vec3 centre, size;
    float turn;  // degrees about Y
};

struct Query {
    rf::Vec3 origin, direction;
};

// Boxes scattered over a 100 x 20 x 100 m level, and queries from points in it.
struct Scene {
    std::vector<Box> boxes;
    std::vector<Query> queries;

    Scene() {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> across(-50, 50), up(0, 20), size(0.5f, 4),
            turn(0, 90), unit(-1, 1);
        for (int i = 0; i < kBoxes; ++i) {
            boxes.push_back({{across(rng), up(rng), across(rng)},
                             {size(rng), size(rng), size(rng)},
                             turn(rng)});
        }
        for (int i = 0; i < kQueries; ++i) {
            rf::Vec3 d;
            do {
                d = {unit(rng), unit(rng) * 0.3f, unit(rng)};
            } while (d.length() < 0.1f);
            queries.push_back({{across(rng), up(rng), across(rng)}, d.normalized()});
        }
    }
};

const Scene& scene() {
    static const Scene s;
    return s;
}

struct OurWorld {
    rf::PhysicsWorld world;
    OurWorld() {
        for (const Box& b : scene().boxes) {
            rf::ColliderDesc d;
            d.shape = rf::ColliderShape::box({}, b.size);
            d.pose.position = b.centre;
            d.pose.rotation = rf::Quat::angleAxis(b.turn, rf::Vec3::up());
            world.createCollider(d);
        }
        world.step(0.02f);
    }
};

struct BulletWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    BulletWorld() {
        for (const Box& b : scene().boxes) {
            auto shape =
                std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            const rf::Quat q = rf::Quat::angleAxis(b.turn, rf::Vec3::up());
            object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                                                  btVector3(b.centre.x, b.centre.y, b.centre.z)));
            world.addCollisionObject(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        world.stepSimulation(0.02f, 0, 0.02f);
    }
    ~BulletWorld() {
        for (auto& o : objects) {
            world.removeCollisionObject(o.get());
        }
    }
};

btVector3 bt(rf::Vec3 v) {
    return {v.x, v.y, v.z};
}

void BM_RaycastOurs(benchmark::State& state) {
    static OurWorld w;
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Query& q = scene().queries[i++ % kQueries];
        rf::QueryHit hit;
        hits += w.world.raycast(q.origin, q.direction, kQueryLength, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastOurs);

void BM_RaycastBullet(benchmark::State& state) {
    static BulletWorld w;
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Query& q = scene().queries[i++ % kQueries];
        const btVector3 from = bt(q.origin);
        const btVector3 to = bt(q.origin + q.direction * kQueryLength);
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
        const Query& q = scene().queries[i++ % kQueries];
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
    const btSphereShape sphere(kCastRadius);
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Query& q = scene().queries[i++ % kQueries];
        const btVector3 from = bt(q.origin);
        const btVector3 to = bt(q.origin + q.direction * kQueryLength);
        btCollisionWorld::ClosestConvexResultCallback cast(from, to);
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
