#include "stress_scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "enemy_motion.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_registration.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "stress_layout.h"

namespace stress {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWorldLayer = 0, kEnemyLayer = 1, kSphereLayer = 2, kHitBoxLayer = 3;
constexpr uint32_t kWorldMask = 1u << kWorldLayer;
constexpr float kSpeed = 3.0f;
constexpr float kSightRange = 20.0f;
constexpr int kRepathFrames = 30;
constexpr int kPathCapacity = 64;
const rf::Vec3 kHead{0, 1.6f, 0};
const rf::Vec3 kChest{0, 1.0f, 0};

double msSince(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// What every enemy reads: the frame number, the target and the navigation surface.
struct Game {
    int frame = 0;
    rf::Vec3 target;
    const rf::NavMesh* nav = nullptr;
};

Game gGame;

// Stamps the time when the physics-step hooks reach it; the first also advances the game.
class Probe : public rf::Component {
  public:
    bool first = false;
    Clock::time_point at;
    void onPhysicsStep() override {
        at = Clock::now();
        if (first) {
            gGame.target = targetAt(gGame.frame);
        }
    }
};

// Stamps the end of the engine systems' physics step.
class StepEnd : public rf::EngineSystem {
  public:
    Clock::time_point at;
    void physicsStep(float) override { at = Clock::now(); }
};

rf::Vec3 horizontal(rf::Vec3 v) {
    return {v.x, 0, v.z};
}

class Enemy : public rf::Component {
  public:
    int index = 0;
    int waypoint = 0;
    int pathIndex = 0;
    int pathLength = 0;
    rf::Vec3 path[kPathCapacity];
    rf::Vec3 facing{1, 0, 0};
    int64_t chaseFrames = 0;
    int64_t avoidHits = 0;

    void repath(rf::Vec3 origin) {
        const rf::NavPathResult r =
            gGame.nav->findPath(origin, kWaypoints[waypoint], path, kPathCapacity);
        pathLength = r.cornerCount;
        pathIndex = 0;
    }

    rf::Vec3 followPath(rf::Vec3 origin) {
        const rf::Vec3 w = kWaypoints[waypoint];
        if (horizontal(w - origin).length() < 1.0f) {
            waypoint = (waypoint + 1) % 4;
        }
        while (pathIndex < pathLength) {
            const rf::Vec3 d = horizontal(path[pathIndex] - origin);
            if (d.length() > 0.25f) {
                return d.normalized();
            }
            ++pathIndex;
        }
        return rf::Vec3::zero();
    }

    void onPhysicsStep() override {
        const rf::Vec3 origin = transform().position();
        const rf::Vec3 head = origin + kHead;
        const rf::Vec3 toTarget = gGame.target - head;
        const bool clear = !rf::Physics::raycast(head, toTarget, toTarget.length(), kWorldMask);
        if ((gGame.frame + index) % kRepathFrames == 0) {
            repath(origin);
        }
        rf::Vec3 dir;
        if (clear && toTarget.length() <= kSightRange) {
            dir = horizontal(gGame.target - origin).normalized();
            ++chaseFrames;
        } else {
            dir = followPath(origin);
        }
        if (dir != rf::Vec3::zero()) {
            facing = dir;
        }
        rf::RaycastHit hit;
        if (rf::Physics::raycast(origin + kChest, facing, hit, 1.0f, kWorldMask)) {
            ++avoidHits;
            const rf::Vec3 steer{facing.x + hit.normal.x, 0, facing.z + hit.normal.z};
            if (dir != rf::Vec3::zero() && steer.length() > 0.01f) {
                dir = steer.normalized();
            }
        }
        transform().setPosition(slideEnemy(origin, dir * kSpeed, kStep));
    }
};

void registerTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    rf::registerPhysicsTypes();
    rf::registerNavigationTypes();
    rf::TypeRegistry::global().add<Probe>("StressProbe");
    rf::TypeRegistry::global().add<Enemy>("StressEnemy");
}

void setLayers() {
    rf::Physics::setLayerCollision(kEnemyLayer, kEnemyLayer, false);
    rf::Physics::setLayerCollision(kEnemyLayer, kSphereLayer, false);
    for (int layer = 0; layer < 32; ++layer) {
        rf::Physics::setLayerCollision(kHitBoxLayer, layer, false);
    }
}

void addBox(rf::Scene& scene, rf::SceneObject& parent, rf::Vec3 centre, rf::Vec3 size) {
    rf::SceneObject& o = scene.createObject("Box", &parent);
    o.transform().setPosition(centre);
    rf::BoxCollider& box = *o.addComponent<rf::BoxCollider>();
    box.size = size;
    box.friction = 1;
    box.bounciness = 0;
}

// Hit boxes around the capsule, as a rigged enemy would carry them (not moving in this scene).
void addHitBoxes(rf::Scene& scene, rf::SceneObject& enemy, int count) {
    for (int k = 0; k < count; ++k) {
        rf::SceneObject& o = scene.createObject("HitBox", &enemy);
        o.setLayer(kHitBoxLayer);
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(count);
        o.transform().setLocalPosition(
            {0.2f * std::cos(a), 0.3f + 1.2f * static_cast<float>(k) / static_cast<float>(count),
             0.2f * std::sin(a)});
        o.addComponent<rf::BoxCollider>()->size = {0.2f, 0.25f, 0.2f};
    }
}

bool insideObstacle(rf::Vec3 origin, const std::vector<rf::Vec3>& obstacles) {
    // The capsule's axis stays above the floor, so only the obstacles' sides matter.
    constexpr float kRadius = 0.4f, kTolerance = 1e-3f;
    for (const rf::Vec3& o : obstacles) {
        const float dx = std::max(std::fabs(origin.x - o.x) - 1.0f, 0.0f);
        const float dz = std::max(std::fabs(origin.z - o.z) - 1.0f, 0.0f);
        if (dx * dx + dz * dz < (kRadius - kTolerance) * (kRadius - kTolerance)) {
            return true;
        }
    }
    return false;
}

}  // namespace

FrameFigures runStressScene(const SceneOptions& options) {
    registerTypes();
    rf::Engine engine;
    rf::Time::setFixedDeltaTime(kStep);
    setLayers();
    rf::PhysicsSystem physics;
    StepEnd stepEnd;
    engine.addSystem(physics);
    engine.addSystem(stepEnd);
    rf::installPhysicsSystem(&physics);
    rf::Physics::setGravity({0, -9.8f, 0});
    rf::Scene& scene = engine.scene();

    const std::vector<rf::Vec3> obstacles = obstacleCentres();
    rf::SceneObject& statics = scene.createObject("Statics");
    addBox(scene, statics, {0, -0.5f, 0}, {40, 1, 40});
    for (const rf::Vec3& c : obstacles) {
        addBox(scene, statics, c, {2, 2, 2});
    }
    rf::NavMeshSurface& surface = *statics.addComponent<rf::NavMeshSurface>();
    configureSurface(surface);
    engine.runFrame(0);
    surface.buildNow();
    gGame = {};
    gGame.nav = &surface.mesh();

    Probe& firstProbe = *scene.createObject("FirstProbe").addComponent<Probe>();
    firstProbe.first = true;
    const std::vector<rf::Vec3> spawns = enemySpawns(options.enemies, obstacles);
    std::vector<Enemy*> enemies;
    for (int i = 0; i < options.enemies; ++i) {
        rf::SceneObject& o = scene.createObject("Enemy");
        o.setLayer(kEnemyLayer);
        o.transform().setPosition(spawns[static_cast<size_t>(i)]);
        rf::CapsuleCollider& capsule = *o.addComponent<rf::CapsuleCollider>();
        capsule.center = kChest;
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        o.addComponent<rf::Rigidbody>()->isKinematic = true;
        addHitBoxes(scene, o, options.hitBoxesPerEnemy);
        Enemy& e = *o.addComponent<Enemy>();
        e.index = i;
        e.waypoint = i % 4;
        e.repath(spawns[static_cast<size_t>(i)]);
        enemies.push_back(&e);
    }
    std::vector<rf::Rigidbody*> spheres;
    for (const rf::Vec3& p : sphereDrops()) {
        rf::SceneObject& o = scene.createObject("Sphere");
        o.setLayer(kSphereLayer);
        o.transform().setPosition(p);
        rf::SphereCollider& s = *o.addComponent<rf::SphereCollider>();
        s.radius = 0.25f;
        setSphereMaterial(s);
        rf::Rigidbody& b = *o.addComponent<rf::Rigidbody>();
        b.mass = 1;
        b.drag = 0.1f;
        b.angularDrag = 0.1f;
        b.continuousCollision = false;
        spheres.push_back(&b);
    }
    Probe& lastProbe = *scene.createObject("LastProbe").addComponent<Probe>();

    constexpr int kFrames = kWarmupFrames + kMeasuredFrames;
    std::vector<double> frameMs, logicMs, stepMs;
    FrameFigures out;
    for (int f = 0; f < kFrames; ++f) {
        gGame.frame = f;
        const Clock::time_point start = Clock::now();
        engine.runFrame(kStep);
        const Clock::time_point end = Clock::now();
        if (f >= kWarmupFrames) {
            frameMs.push_back(msSince(start, end));
            logicMs.push_back(msSince(firstProbe.at, lastProbe.at));
            stepMs.push_back(msSince(lastProbe.at, stepEnd.at));
        }
        for (const Enemy* e : enemies) {
            out.framesInside += insideObstacle(e->transform().position(), obstacles) ? 1 : 0;
        }
    }

    const auto mean = [](const std::vector<double>& v) {
        double total = 0;
        for (double x : v) {
            total += x;
        }
        return total / static_cast<double>(v.size());
    };
    out.meanMs = mean(frameMs);
    out.logicMs = mean(logicMs);
    out.stepMs = mean(stepMs);
    out.otherMs = out.meanMs - out.logicMs - out.stepMs;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    out.p95Ms =
        sorted[static_cast<size_t>(std::ceil(0.95 * static_cast<double>(sorted.size()))) - 1];
    int64_t chase = 0, avoid = 0;
    for (const Enemy* e : enemies) {
        chase += e->chaseFrames;
        avoid += e->avoidHits;
    }
    const double enemyFrames = std::max(1.0, static_cast<double>(options.enemies) * kFrames);
    out.chasing = static_cast<double>(chase) / enemyFrames;
    out.forwardHits = static_cast<double>(avoid) / enemyFrames;
    for (const rf::Rigidbody* b : spheres) {
        out.asleep += b->isSleeping() ? 1 : 0;
    }
    rf::installPhysicsSystem(nullptr);
    engine.removeSystem(stepEnd);
    return out;
}

}  // namespace stress
