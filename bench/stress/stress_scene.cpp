/*
 * Builds a physics and navigation scene, runs it for a fixed number of frames and reduces the
 * timings and enemy counters to one set of figures. In each physics step the first probe sets the
 * shared target, the squad decides and moves all enemies, and the last probe closes the logic
 * interval; a joined engine system then stamps the end of the step. The split holds only if the
 * hooks run in that order. The global game state is reset on each run and must be filled before
 * the squad steps.
 */
#include "stress_scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <vector>

#include "enemy_motion.h"
#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/jobs/job_system.h"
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

// Serves as the fixed step, the frame length and the enemies' move time, so these three stay
// equal.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kWorldLayer = 0, kEnemyLayer = 1, kSphereLayer = 2, kHitBoxLayer = 3;
constexpr uint32_t kWorldMask = 1u << kWorldLayer;
constexpr float kSpeed = 3.0f;
constexpr float kSightRange = 20.0f;
constexpr int kRepathFrames = 30;
// Sizes each enemy's own path and also spaces the slots in the squad's shared corner buffer, so a
// path that fills its slot still fits the enemy.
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
        // The stamp comes before the target is computed, so that work counts as logic time.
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
    rf::FramePhases phases() const override { return {rf::FramePhase::FixedStep}; }
    void run(rf::FramePhase, float) override { at = Clock::now(); }
};

// Drops the height, so steering and arrival tests compare positions on the floor plane only.
rf::Vec3 horizontal(rf::Vec3 v) {
    return {v.x, 0, v.z};
}

// One enemy's state; the squad below runs every enemy's frame.
class Enemy : public rf::Component {
  public:
    int index = 0;
    int waypoint = 0;
    int pathIndex = 0;
    int pathLength = 0;
    rf::Vec3 path[kPathCapacity];
    rf::Vec3 facing{1, 0, 0};
    rf::Vec3 dir;
    int64_t chaseFrames = 0;
    int64_t avoidHits = 0;

    // Gives the unit direction to the next corner, or zero once the path is used up, which leaves
    // the enemy standing until its next re-path. Coming within 1 m of the waypoint only selects
    // the following one; the current path stays until repathAll asks for a new one.
    rf::Vec3 followPath(rf::Vec3 origin) {
        const rf::Vec3 w = kWaypoints[waypoint];
        if (horizontal(w - origin).length() < 1.0f) {
            waypoint = (waypoint + 1) % 4;
        }
        // One call can pass several corners that lie within 0.25 m. pathIndex is kept between
        // frames, so passed corners are not visited again.
        while (pathIndex < pathLength) {
            const rf::Vec3 d = horizontal(path[pathIndex] - origin);
            if (d.length() > 0.25f) {
                return d.normalized();
            }
            ++pathIndex;
        }
        return rf::Vec3::zero();
    }
};

// The enemies' frame, each step of it for all enemies at once: the engine spreads the rays,
// path queries and moves of a step over its job system, and every decision stays here, on the
// main thread, in enemy order. No enemy reads another, and queries see the world as of the last
// physics step, so this is the same as running each enemy's frame in turn.
class Squad : public rf::Component {
  public:
    std::vector<Enemy*> enemies;

    // Asks for paths for the listed enemies in one batch, then copies each answer into its enemy.
    // The values in which are indices into enemies, and result k belongs to which[k], so the list
    // must not change in between.
    void repathAll(const std::vector<int>& which) {
        requests_.clear();
        for (int i : which) {
            const Enemy& e = *enemies[static_cast<size_t>(i)];
            requests_.push_back({e.transform().position(), kWaypoints[e.waypoint]});
        }
        paths_.resize(requests_.size());
        // Each request owns a slot of 64 corners whatever its path length, so request 2 starts at
        // element 128.
        corners_.resize(requests_.size() * kPathCapacity);
        gGame.nav->findPaths(requests_, paths_, corners_.data(), kPathCapacity);
        for (size_t k = 0; k < which.size(); ++k) {
            Enemy& e = *enemies[static_cast<size_t>(which[k])];
            e.pathLength = paths_[k].cornerCount;
            // The new path starts from the current position, so an index left from the old path
            // would skip corners.
            e.pathIndex = 0;
            std::copy_n(corners_.begin() + static_cast<std::ptrdiff_t>(k * kPathCapacity),
                        e.pathLength, e.path);
        }
    }

    void onPhysicsStep() override {
        const size_t n = enemies.size();
        // The buffers are members so that their storage is reused from step to step. They all
        // share the index of enemies.
        origins_.resize(n);
        rays_.resize(n);
        hits_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            origins_[i] = enemies[i]->transform().position();
            const rf::Vec3 head = origins_[i] + kHead;
            // The ray ends at the target, so anything behind it cannot block the view. Its length
            // is read again below for the sight range.
            rays_[i] = {head, gGame.target - head, (gGame.target - head).length(), {kWorldMask}};
        }
        rf::Physics::raycastBatch(rays_, hits_);  // (a) sight
        due_.clear();
        for (size_t i = 0; i < n; ++i) {
            // Adding the index spreads the queries over 30 frames: enemy 5 is due on frames 25, 55
            // and so on. With 100 enemies, three or four are due per frame.
            if ((gGame.frame + enemies[i]->index) % kRepathFrames == 0) {
                due_.push_back(static_cast<int>(i));
            }
        }
        // Runs before the steering below, so an enemy that is due follows its new path in the same
        // step.
        repathAll(due_);
        for (size_t i = 0; i < n; ++i) {  // (b) chase or follow the path
            Enemy& e = *enemies[i];
            // The mask holds only the world layer, so other enemies and spheres do not block
            // sight.
            const bool clear = hits_[i].collider.get() == nullptr;
            if (clear && rays_[i].maxDistance <= kSightRange) {
                e.dir = horizontal(gGame.target - origins_[i]).normalized();
                ++e.chaseFrames;
            } else {
                e.dir = e.followPath(origins_[i]);
            }
            // Facing keeps the last direction that was not zero, so a standing enemy still has a
            // valid forward ray.
            if (e.dir != rf::Vec3::zero()) {
                e.facing = e.dir;
            }
            // This overwrites the sight ray in place, so the range test above must be finished
            // with it first.
            rays_[i] = {origins_[i] + kChest, e.facing, 1.0f, {kWorldMask}};
        }
        rf::Physics::raycastBatch(rays_, hits_);  // (c) avoid
        moves_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            Enemy& e = *enemies[i];
            if (hits_[i].collider.get() != nullptr) {
                ++e.avoidHits;
                const rf::Vec3 nrm = hits_[i].normal;
                // Adding the wall normal turns the enemy away: facing (0.6, 0, 0.8) and normal
                // (-1, 0, 0) give (-0.4, 0, 0.8). Head-on the two cancel out, and the length test
                // then keeps the old direction, since there is nothing to normalize.
                const rf::Vec3 steer{e.facing.x + nrm.x, 0, e.facing.z + nrm.z};
                if (e.dir != rf::Vec3::zero() && steer.length() > 0.01f) {
                    e.dir = steer.normalized();
                }
            }
            // A standing enemy still gets a move with zero motion, which keeps results_ aligned
            // with enemies.
            moves_[i] = enemyMove(origins_[i], e.dir * kSpeed, kStep);
        }
        results_.resize(n);
        rf::Physics::moveCharacters(moves_, results_);
        for (size_t i = 0; i < n; ++i) {
            enemies[i]->transform().setPosition(results_[i].position);
        }
    }

  private:
    std::vector<rf::Vec3> origins_;
    std::vector<rf::RayQuery> rays_;
    std::vector<rf::RaycastHit> hits_;
    std::vector<int> due_;
    std::vector<rf::NavPathRequest> requests_;
    std::vector<rf::NavPathResult> paths_;
    std::vector<rf::Vec3> corners_;
    std::vector<rf::CharacterMove> moves_;
    std::vector<rf::CharacterMoveResult> results_;
};

void registerTypes() {
    // The scene runs once per N in the same process while the type registry is global, so the
    // types are added on the first run only.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    rf::registerPhysicsTypes();
    rf::registerNavigationTypes();
    rf::TypeRegistry::global().add<Probe>("StressProbe");
    rf::TypeRegistry::global().add<Enemy>("StressEnemy");
    rf::TypeRegistry::global().add<Squad>("StressSquad");
}

// Enemies pass through each other and the spheres, and hit boxes touch no layer, their own
// included. The pairs of spheres with the world and with each other are not changed here.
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
    // Spheres combine bounciness by maximum, so this 0 still leaves their 0.5 in effect on the
    // floor and obstacles.
    box.bounciness = 0;
}

// Hit boxes around the capsule, as a rigged enemy would carry them (not moving in this scene).
void addHitBoxes(rf::Scene& scene, rf::SceneObject& enemy, int count) {
    for (int k = 0; k < count; ++k) {
        rf::SceneObject& o = scene.createObject("HitBox", &enemy);
        o.setLayer(kHitBoxLayer);
        // The boxes climb in a spiral of radius 0.2. With count 4, box 2 sits at half a turn,
        // about (-0.2, 0.9, 0). A count of 0 skips the loop, so nothing is divided by it.
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(count);
        o.transform().setLocalPosition(
            {0.2f * std::cos(a), 0.3f + 1.2f * static_cast<float>(k) / static_cast<float>(count),
             0.2f * std::sin(a)});
        o.addComponent<rf::BoxCollider>()->size = {0.2f, 0.25f, 0.2f};
    }
}

// Measures from the capsule's axis to the nearest point of the obstacle's 2 by 2 footprint; the
// clamp makes that 0 when the axis is within it. The tolerance keeps mere contact from counting:
// an axis 1.4 from the centre along x is outside, one at 1.39 is inside.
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
    rf::BuiltEngine built = rf::buildEngine({.systems = {rf::EngineSystemKind::Physics}});
    rf::Engine& engine = built.engine();
    rf::Time::setFixedDeltaTime(kStep);
    setLayers();
    StepEnd stepEnd;
    // The step time ends at this system's stamp, so it has to run after the physics system in the
    // fixed step phase.
    built.join(stepEnd);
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
    // The surface does not build itself on enable, so it is built here, while the scene holds only
    // the floor and obstacles. Enemies and spheres come later and cannot be baked in.
    surface.buildNow();
    gGame = {};
    gGame.nav = &surface.mesh();

    // Declared after the engine and so destroyed before it, which is why the engine's pointer is
    // cleared at the end of the run.
    rf::JobSystem workers(options.workers);
    engine.provide(&workers);
    // Created ahead of the squad so that its hook can set the target and start the logic interval
    // before the enemies read it.
    Probe& firstProbe = *scene.createObject("FirstProbe").addComponent<Probe>();
    firstProbe.first = true;
    Squad& squad = *scene.createObject("Squad").addComponent<Squad>();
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
        // Kinematic bodies are placed by the squad's setPosition and are not pushed by gravity or
        // contacts.
        o.addComponent<rf::Rigidbody>()->isKinematic = true;
        addHitBoxes(scene, o, options.hitBoxesPerEnemy);
        Enemy& e = *o.addComponent<Enemy>();
        // The index staggers the re-paths, and the waypoint spreads the enemies evenly over the
        // four goals.
        e.index = i;
        e.waypoint = i % 4;
        enemies.push_back(&e);
    }
    // The squad holds plain pointers to the components, so the enemies must stay in the scene for
    // the whole run. The list has to be set before repathAll, which looks enemies up in it.
    squad.enemies = enemies;
    std::vector<int> everyone(enemies.size());
    std::iota(everyone.begin(), everyone.end(), 0);
    squad.repathAll(everyone);  // before frame 0, untimed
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
    // Its stamp closes the logic interval and opens the step interval, so its hook must run after
    // the squad's.
    Probe& lastProbe = *scene.createObject("LastProbe").addComponent<Probe>();

    constexpr int kFrames = kWarmupFrames + kMeasuredFrames;
    std::vector<double> frameMs, logicMs, stepMs;
    FrameFigures out;
    for (int f = 0; f < kFrames; ++f) {
        gGame.frame = f;
        const Clock::time_point start = Clock::now();
        engine.runFrame(kStep);
        const Clock::time_point end = Clock::now();
        // Warm-up frames are left out of the timings only; the chase, avoid and inside counters
        // cover all 660 frames.
        if (f >= kWarmupFrames) {
            frameMs.push_back(msSince(start, end));
            logicMs.push_back(msSince(firstProbe.at, lastProbe.at));
            stepMs.push_back(msSince(lastProbe.at, stepEnd.at));
        }
        // The check sits after the end stamp, so its cost is not part of the frame time.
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
    // What is left after logic and step is the rest of the frame, including the work before the
    // first probe's stamp.
    out.otherMs = out.meanMs - out.logicMs - out.stepMs;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    // Takes the nearest rank: 600 samples give ceil(570) - 1, which is index 569 of the sorted
    // times.
    out.p95Ms =
        sorted[static_cast<size_t>(std::ceil(0.95 * static_cast<double>(sorted.size()))) - 1];
    int64_t chase = 0, avoid = 0;
    for (const Enemy* e : enemies) {
        chase += e->chaseFrames;
        avoid += e->avoidHits;
    }
    // The floor of 1 keeps a run with no enemies from dividing by zero; both shares are then 0.
    // The product uses kFrames because the counters include warm-up.
    const double enemyFrames = std::max(1.0, static_cast<double>(options.enemies) * kFrames);
    out.chasing = static_cast<double>(chase) / enemyFrames;
    out.forwardHits = static_cast<double>(avoid) / enemyFrames;
    for (const rf::Rigidbody* b : spheres) {
        out.asleep += b->isSleeping() ? 1 : 0;
    }
    // The job system and stepEnd are locals that go away before the engine does, so the engine
    // must let go of both first.
    engine.provide<rf::JobSystem>(nullptr);
    engine.removeSystem(stepEnd);
    return out;
}

}  // namespace stress
