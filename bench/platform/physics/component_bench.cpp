// The physics components' cost over the world and over Bullet:
// - closest-hit rays and sphere casts against 1,000 static box colliders on scene objects,
//   through the Physics facade, through the system's PhysicsWorld, and through Bullet directly
//   on an identical world (target: the facade at most 1.15 times Bullet);
// - a frame of 200 bodies resting on a floor with the system (push, step, write-back, events)
//   against stepping a bare PhysicsWorld holding the same bodies.
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "box_layout.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace box_layout;

// Each query benchmark hands a lambda to one shared loop, which cycles through the seeded queries
// and records the share that hit, so the compared paths can be checked for similar answers. The
// engine-side benchmarks share one lazily built scene, while each Bullet benchmark builds a world
// of its own. The last two benchmarks lay the same floor and crates beside the static boxes, once
// as scene objects and once as bare bodies, and let them settle before timing.
constexpr int kRestingBodies = 200;
constexpr float kStep = 0.02f;

// The engine with its physics system and the boxes as scene objects.
struct ComponentScene {
    // Must stay the first member: the two references below are bound from it, and members
    // initialise in declaration order.
    rf::BuiltEngine built = rf::buildEngine({.systems = {rf::EngineSystemKind::Physics}});
    rf::Engine& engine = built.engine();
    rf::PhysicsSystem& physics = *built.physics();

    ComponentScene() {
        rf::registerPhysicsTypes();
        for (const Box& b : layout().boxes) {
            rf::SceneObject& o = engine.scene().createObject("box");
            o.transform().setPositionAndRotation(b.centre,
                                                 rf::Quat::angleAxis(b.turn, rf::Vec3::up()));
            o.addComponent<rf::BoxCollider>()->size = b.size;
        }
        // One frame hands the new colliders to the physics world and steps it before the first
        // query, matching the single settling step of BulletWorld.
        engine.runFrame(kStep);
    }
};

// Built on the first call and kept until exit, so a benchmark that adds objects must remove them
// again.
ComponentScene& componentScene() {
    static ComponentScene s;
    return s;
}

// Inside this template Query is the callable's type and hides box_layout::Query.
template <typename Query>
void runQueries(benchmark::State& state, Query&& query) {
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        // The index wraps after the last query: iteration 1,024 asks query 0 again.
        hits += query(layout().queries[i++ % kQueries]) ? 1 : 0;
    }
    // Cast before dividing, since 512 hits in 1,024 iterations would be 0 in integers instead of
    // 0.5.
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_RaycastFacade(benchmark::State& state) {
    // Called only for its effect: the facade takes no world argument, so the scene has to exist
    // before the first ray.
    componentScene();
    runQueries(state, [](const Query& q) {
        rf::RaycastHit hit;
        const bool found = rf::Physics::raycast(q.origin, q.direction, hit, kQueryLength);
        benchmark::DoNotOptimize(hit);
        return found;
    });
}
BENCHMARK(BM_RaycastFacade);

void BM_RaycastWorld(benchmark::State& state) {
    const rf::PhysicsWorld& world = componentScene().physics.world();
    runQueries(state, [&](const Query& q) {
        rf::QueryHit hit;
        const bool found = world.raycast(q.origin, q.direction, kQueryLength, hit);
        benchmark::DoNotOptimize(hit);
        return found;
    });
}
BENCHMARK(BM_RaycastWorld);

void BM_RaycastBullet(benchmark::State& state) {
    // Static because the library may call this function several times while it looks for an
    // iteration count; the world is built once, before the timed loop.
    static BulletWorld w;
    runQueries(state, [](const Query& q) {
        const btVector3 from = bt(q.origin);
        // Bullet takes end points, not a length. The direction is a unit vector, so this point
        // lies 50 m from the origin.
        const btVector3 to = bt(q.origin + q.direction * kQueryLength);
        // A new callback for each ray, because it keeps the closest hit so far and would cut the
        // next ray short.
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        w.world.rayTest(from, to, ray);
        benchmark::DoNotOptimize(ray.m_hitPointWorld);
        return ray.hasHit();
    });
}
BENCHMARK(BM_RaycastBullet);

void BM_SphereCastFacade(benchmark::State& state) {
    componentScene();
    runQueries(state, [](const Query& q) {
        rf::RaycastHit hit;
        const bool found =
            rf::Physics::sphereCast(q.origin, kCastRadius, q.direction, hit, kQueryLength);
        benchmark::DoNotOptimize(hit);
        return found;
    });
}
BENCHMARK(BM_SphereCastFacade);

void BM_SphereCastBullet(benchmark::State& state) {
    static BulletWorld w;
    const btSphereShape sphere(kCastRadius);
    runQueries(state, [&](const Query& q) {
        const btVector3 from = bt(q.origin);
        const btVector3 to = bt(q.origin + q.direction * kQueryLength);
        btCollisionWorld::ClosestConvexResultCallback cast(from, to);
        w.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), cast);
        benchmark::DoNotOptimize(cast.m_hitPointWorld);
        return cast.hasHit();
    });
}
BENCHMARK(BM_SphereCastBullet);

// Where the resting bodies stand: a grid on a floor far from the query boxes.
rf::Vec3 restingPlace(int i) {
    // Twenty crates to a row. Crate 45 is in column 5, row 2, at x = 1007.5, z = 3. A height of
    // 0.5 puts the base of a one-metre crate on the floor's top at y = 0.
    return {1000.0f + 1.5f * static_cast<float>(i % 20), 0.5f, 1.5f * static_cast<float>(i / 20)};
}

// Counts contacts, as a game component reading them would.
class ContactCount : public rf::Component {
  public:
    int heard = 0;
    void onCollisionStay(const rf::Collision&) override { ++heard; }
};

void BM_FrameOfRestingBodiesWithComponents(benchmark::State& state) {
    ComponentScene& s = componentScene();
    rf::TypeRegistry::global().add<ContactCount>("BenchContactCount");
    rf::Scene& scene = s.engine.scene();
    std::vector<rf::SceneObject*> added;
    rf::SceneObject& ground = scene.createObject("ground");
    ground.transform().setPosition({1015, -0.5f, 15});
    ground.addComponent<rf::BoxCollider>()->size = {40, 1, 40};
    added.push_back(&ground);
    for (int i = 0; i < kRestingBodies; ++i) {
        rf::SceneObject& o = scene.createObject("crate");
        o.transform().setPosition(restingPlace(i));
        o.addComponent<rf::BoxCollider>();
        o.addComponent<rf::Rigidbody>();
        o.addComponent<ContactCount>();
        added.push_back(&o);
    }
    // 50 untimed frames of 0.02 s give the crates one simulated second to come to rest.
    for (int i = 0; i < 50; ++i) {
        s.engine.runFrame(kStep);
    }
    for (auto _ : state) {
        s.engine.runFrame(kStep);
    }
    // The scene is shared, so the floor and crates go before another benchmark uses it.
    for (rf::SceneObject* o : added) {
        scene.destroyImmediate(*o);
    }
    s.engine.runFrame(kStep);
}
BENCHMARK(BM_FrameOfRestingBodiesWithComponents);

void BM_StepOfRestingBodiesInABareWorld(benchmark::State& state) {
    rf::PhysicsWorld world;
    for (const Box& b : layout().boxes) {
        rf::ColliderDesc d;
        d.shape = rf::ColliderShape::box({}, b.size);
        d.pose.position = b.centre;
        d.pose.rotation = rf::Quat::angleAxis(b.turn, rf::Vec3::up());
        world.createCollider(d);
    }
    rf::ColliderDesc ground;
    ground.shape = rf::ColliderShape::box({}, {40, 1, 40});
    ground.pose.position = {1015, -0.5f, 15};
    world.createCollider(ground);
    for (int i = 0; i < kRestingBodies; ++i) {
        rf::BodyDesc b;
        b.pose.position = restingPlace(i);
        rf::ColliderDesc c;
        c.shape = rf::ColliderShape::box({}, rf::Vec3::one());
        // The body is what lets this crate move; the boxes and the ground above are given none.
        c.body = world.createBody(b);
        world.createCollider(c);
    }
    for (int i = 0; i < 50; ++i) {
        world.step(kStep);
    }
    for (auto _ : state) {
        world.step(kStep);
        benchmark::DoNotOptimize(world.contactEvents().data());
    }
}
BENCHMARK(BM_StepOfRestingBodiesInABareWorld);

}  // namespace
