/*
 * Times identical ray casts and path queries through the engine's API and through Bullet or Detour
 * called directly, and turns the totals into rates. Each measurement builds its world, wraps
 * either side in a callable over an index range, runs both once untimed, zeroes the tallies and
 * hands them to alternate(), which adds to two running times. The callables share buffers and
 * counters by reference, so everything runs on one thread in sequence.
 */
#include "throughput.h"

#include <DetourNavMeshQuery.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "enemy_motion.h"
#include "nav_mesh_impl.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "stress_layout.h"

namespace stress {
namespace {

using Clock = std::chrono::steady_clock;
// Used directly as an end index into the rays, without a clamp, so it must not exceed the number
// of rays.
constexpr int kRayWarmup = 10000;
constexpr int kRayPasses = 3;
constexpr int kPathPasses = 5;
constexpr int kPathCapacity = 64;
constexpr int kRayChunk = 5000;
constexpr int kPathChunk = 500;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The ray boxes as plain Bullet collision objects.
struct RawRayWorld {
    // Declaration order matters here: the dispatcher takes the configuration's address and the
    // world takes the addresses of all three, so they must be built before it and destroyed after
    // it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Bullet takes half extents, so 1 on each axis matches the engine colliders of size 2. All the
    // objects share this one shape.
    btBoxShape box{btVector3(1, 1, 1)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit RawRayWorld(const std::vector<rf::Vec3>& centres) {
        for (const rf::Vec3& c : centres) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&box);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), {c.x, c.y, c.z}));
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        world.updateAabbs();
    }
    // The world holds plain pointers, and objects, declared last, is destroyed first. Without the
    // removal here, the world's own destructor would visit freed objects.
    ~RawRayWorld() {
        for (auto& o : objects) {
            world.removeCollisionObject(o.get());
        }
    }
    bool cast(const Ray& r) {
        const btVector3 from(r.from.x, r.from.y, r.from.z), to(r.to.x, r.to.y, r.to.z);
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        world.rayTest(from, to, hit);
        return hit.hasHit();
    }
};

// Both sides run the same passes, in turns of `chunk` items, so that a slow spell of this
// shared machine falls on both alike. ours(begin, end) and raw(begin, end) run items of a pass.
template <typename Ours, typename Raw>
void alternate(int passes, int count, int chunk, Ours&& ours, Raw&& raw, double& oursSeconds,
               double& rawSeconds) {
    for (int p = 0; p < passes; ++p) {
        // Adding the pass number also swaps the order for the same chunk between passes. With
        // chunks of 5000, the one beginning at 5000 gives 1 + 0 in pass 0, so raw leads, and 1 + 1
        // in pass 1, so ours leads.
        for (int begin = 0; begin < count; begin += chunk) {
            // The last chunk may be short: 1200 items in chunks of 500 run as 0-500, 500-1000 and
            // 1000-1200.
            const int end = std::min(begin + chunk, count);
            // Which side goes first swaps each turn: the second finds the caches warmer.
            const bool oursFirst = (begin / chunk + p) % 2 == 0;
            const Clock::time_point a = Clock::now();
            oursFirst ? ours(begin, end) : raw(begin, end);
            const Clock::time_point b = Clock::now();
            oursFirst ? raw(begin, end) : ours(begin, end);
            const Clock::time_point c = Clock::now();
            (oursFirst ? oursSeconds : rawSeconds) += seconds(a, b);
            (oursFirst ? rawSeconds : oursSeconds) += seconds(b, c);
        }
    }
}

}  // namespace

Throughput measureRays() {
    const std::vector<rf::Vec3> centres = rayBoxCentres();
    const std::vector<Ray> rays = stress::rays(centres);
    rf::BuiltEngine built = rf::buildEngine({.systems = {rf::EngineSystemKind::Physics}});
    rf::Engine& engine = built.engine();
    for (const rf::Vec3& c : centres) {
        rf::SceneObject& o = engine.scene().createObject("Box");
        o.transform().setPosition(c);
        o.addComponent<rf::BoxCollider>()->size = {2, 2, 2};
    }
    // The frames come after the boxes are created and before any cast, so the physics system has
    // run with them in the scene.
    engine.runFrame(rf::Time::fixedDeltaTime());
    engine.runFrame(rf::Time::fixedDeltaTime());
    RawRayWorld raw(centres);

    int oursHits = 0, rawHits = 0;
    const auto oursPass = [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const Ray& r = rays[static_cast<size_t>(i)];
            rf::RaycastHit hit;
            oursHits +=
                rf::Physics::raycast(r.from, r.to - r.from, hit, 20.0f, rf::kAllLayers) ? 1 : 0;
        }
    };
    const auto rawPass = [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            rawHits += raw.cast(rays[static_cast<size_t>(i)]) ? 1 : 0;
        }
    };
    oursPass(0, kRayWarmup);
    rawPass(0, kRayWarmup);
    // The warm-up went through the same counters; left in, its hits would inflate hitShare, whose
    // divisor counts timed casts only.
    oursHits = rawHits = 0;
    double oursSeconds = 0, rawSeconds = 0;
    alternate(kRayPasses, kRays, kRayChunk, oursPass, rawPass, oursSeconds, rawSeconds);
    const double casts = static_cast<double>(kRayPasses) * kRays;
    Throughput t;
    t.oursPerSecond = casts / oursSeconds;
    t.rawPerSecond = casts / rawSeconds;
    t.hitShare = oursHits / casts;
    return t;
}

Throughput measurePaths() {
    const std::vector<rf::Vec3> obstacles = obstacleCentres();
    const std::vector<PathPair> pairs = pathPairs(obstacles);
    rf::Engine engine;
    rf::SceneObject& statics = engine.scene().createObject("Statics");
    const auto addBox = [&](rf::Vec3 centre, rf::Vec3 size) {
        rf::SceneObject& o = engine.scene().createObject("Box", &statics);
        o.transform().setPosition(centre);
        o.addComponent<rf::BoxCollider>()->size = size;
    };
    // The floor is 1 thick and centred at -0.5, so its top lies at height 0; it spans -20 to 20 on
    // both level axes.
    addBox({0, -0.5f, 0}, {40, 1, 40});
    for (const rf::Vec3& c : obstacles) {
        addBox(c, {2, 2, 2});
    }
    rf::NavMeshSurface& surface = *statics.addComponent<rf::NavMeshSurface>();
    configureSurface(surface);
    // The build has to follow the last addBox, since the boxes under Statics are what the surface
    // is built from.
    surface.buildNow();
    const rf::NavMesh& mesh = surface.mesh();

    // Raw Detour on the very same mesh, with a query object of its own.
    const rf::NavMesh::Impl& impl = rf::NavMeshAccess::of(mesh);
    // Detour allocates the query with its own allocator, so it needs the matching deleter rather
    // than plain delete.
    std::unique_ptr<dtNavMeshQuery, rf::DetourQueryDeleter> query(dtAllocNavMeshQuery());
    query->init(impl.mesh.get(), rf::kNavQueryNodes);
    dtQueryFilter filter;
    filter.setIncludeFlags(rf::kNavWalkableFlag);
    // Reach in each direction from the point, so the search box is 4 across.
    const float extents[3] = {2, 2, 2};
    dtPolyRef polys[rf::kNavMaxPathPolys];
    // Three floats per corner: 64 corners take 192.
    float straight[kPathCapacity * 3];

    rf::Vec3 corners[kPathCapacity];
    double points = 0, length = 0;
    const auto oursPass = [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const PathPair& p = pairs[static_cast<size_t>(i)];
            const rf::NavPathResult r = mesh.findPath(p.from, p.to, corners, kPathCapacity);
            points += r.cornerCount;
            length += r.length;
        }
    };
    const auto rawPass = [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const PathPair& p = pairs[static_cast<size_t>(i)];
            float from[3] = {p.from.x, p.from.y, p.from.z}, to[3] = {p.to.x, p.to.y, p.to.z};
            // Inside the body this end hides the integer parameter; the loop condition still reads
            // the integer.
            float start[3], end[3];
            // Zero is Detour's null reference. If no polygon is near, it stays zero and findPath
            // refuses it.
            dtPolyRef startRef = 0, endRef = 0;
            query->findNearestPoly(from, extents, &filter, &startRef, start);
            query->findNearestPoly(to, extents, &filter, &endRef, end);
            int polyCount = 0, cornerCount = 0;
            // This yields only a corridor of polygons; findStraightPath then pulls it tight into
            // corner points, which is the form the engine's findPath returns.
            query->findPath(startRef, endRef, start, end, &filter, polys, &polyCount,
                            rf::kNavMaxPathPolys);
            query->findStraightPath(start, end, polys, polyCount, straight, nullptr, nullptr,
                                    &cornerCount, kPathCapacity);
        }
    };
    oursPass(0, kPathPairs);
    rawPass(0, kPathPairs);
    points = length = 0;
    double oursSeconds = 0, rawSeconds = 0;
    alternate(kPathPasses, kPathPairs, kPathChunk, oursPass, rawPass, oursSeconds, rawSeconds);
    const double queries = static_cast<double>(kPathPasses) * kPathPairs;
    Throughput t;
    t.oursPerSecond = queries / oursSeconds;
    t.rawPerSecond = queries / rawSeconds;
    // Every query counts in the divisor, so one that returns no corners lowers the mean.
    t.meanPoints = points / queries;
    t.meanLengthM = length / queries;
    return t;
}

}  // namespace stress
