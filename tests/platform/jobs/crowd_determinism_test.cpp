// A crowd that looks, re-paths and walks through the engine's batches, among bouncing balls:
// the same seed gives the same state dump whether the job system has workers or not.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/jobs/job_system.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_registration.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace rf {
namespace {

constexpr int kWalkers = 120;
constexpr int kBalls = 40;
constexpr int kFrames = 150;
// Room for corners per path request, and so also the stride between requests in the shared corner
// array.
constexpr int kCorners = 32;
// Matches the level's boxes, which keep the default layer. Walkers and balls are moved to layers 1
// and 2, so the rays and character moves here pass through them.
constexpr uint32_t kWorldMask = 1;
constexpr float kDt = 1.0f / 60.0f;

// next indexes the corner being walked to; when it equals path.size() there is nothing left to
// follow. facing keeps the last direction that was not zero, so a walker standing still can still
// probe ahead.
struct Walker {
    SceneObject* object = nullptr;
    Vec3 goal, facing{1, 0, 0};
    std::vector<Vec3> path;
    size_t next = 0;
};

class Crowd {
  public:
    explicit Crowd(uint32_t seed) : rng_(seed) {
        registerPhysicsTypes();
        registerNavigationTypes();
        Time::setFixedDeltaTime(kDt);
        SceneObject& level = engine_.scene().createObject("level");
        box(level, {0, -0.5f, 0}, {30, 1, 30});
        // The random draws set up the whole scene, so their order is part of the seed's meaning.
        // Braced initialisers evaluate left to right, which fixes x before z; the same draws as
        // plain function arguments would have no fixed order.
        for (int i = 0; i < 8; ++i) {
            box(level, {across(), 1, across()}, {2, 2, 2});
        }
        NavMeshSurface& surface = *level.addComponent<NavMeshSurface>();
        surface.agentRadius = 0.4f;
        surface.cellSize = 0.25f;
        // Built after the boxes are in place and the radius and cell size are set, since a build
        // made when the component was added could not know these settings.
        surface.buildNow();
        mesh_ = &surface.mesh();
        for (int i = 0; i < kWalkers; ++i) {
            Walker w;
            w.object = &engine_.scene().createObject("walker");
            w.object->setLayer(1);
            w.object->transform().setPosition({across(), 0, across()});
            w.goal = {across(), 0, across()};
            walkers_.push_back(w);
        }
        for (int i = 0; i < kBalls; ++i) {
            SceneObject& ball = engine_.scene().createObject("ball");
            ball.setLayer(2);
            // Start heights run from 3 to 3 + 0.3 * 39 = 14.7, so the balls land at different
            // times and keep physics busy through the run.
            ball.transform().setPosition({across(), 3 + 0.3f * static_cast<float>(i), across()});
            SphereCollider& s = *ball.addComponent<SphereCollider>();
            s.radius = 0.3f;
            s.bounciness = 0.6f;
            s.bounceCombine = MaterialCombine::Maximum;
            balls_.push_back(ball.addComponent<Rigidbody>());
        }
    }
    // The body runs before the members are destroyed, so engine_ and physics_ still refer to live
    // objects inside built_.
    ~Crowd() { engine_.removeSystem(physics_); }

    std::string run() {
        for (int f = 0; f < kFrames; ++f) {
            frame(f);
            engine_.runFrame(kDt);
        }
        std::string dump;
        char line[160];
        for (const Walker& w : walkers_) {
            const Vec3 p = w.object->transform().position();
            // %a writes a float exactly, in hexadecimal, so a difference in the last bit changes
            // the dump. A rounded decimal could hide it.
            std::snprintf(line, sizeof line, "walker %a %a %a path %zu/%zu\n", p.x, p.y, p.z,
                          w.next, w.path.size());
            dump += line;
        }
        for (const Rigidbody* b : balls_) {
            const Vec3 p = b->position();
            std::snprintf(line, sizeof line, "ball %a %a %a %d\n", p.x, p.y, p.z, b->isSleeping());
            dump += line;
        }
        return dump;
    }

  private:
    float across() { return std::uniform_real_distribution<float>(-13, 13)(rng_); }

    void box(SceneObject& parent, Vec3 centre, Vec3 size) {
        SceneObject& o = engine_.scene().createObject("box", &parent);
        o.transform().setPosition(centre);
        o.addComponent<BoxCollider>()->size = size;
    }

    // One frame of the crowd's logic, batch by batch, as game code would run it.
    void frame(int f) {
        // The target circles at radius 10 and head height, 0.02 radians a frame, which comes to
        // about half a turn in 150 frames.
        const Vec3 target{10 * std::cos(0.02f * f), 1.6f, 10 * std::sin(0.02f * f)};
        std::vector<RayQuery> rays;
        std::vector<NavPathRequest> requests;
        std::vector<size_t> due;
        for (size_t i = 0; i < walkers_.size(); ++i) {
            const Vec3 head = walkers_[i].object->transform().position() + Vec3{0, 1.6f, 0};
            rays.push_back({head, target - head, (target - head).length(), {kWorldMask}});
            // Spreads the path requests out: each walker asks every 20 frames, so 120 / 20 = 6 ask
            // in a frame. due remembers which walker request k belongs to.
            if ((f + static_cast<int>(i)) % 20 == 0) {
                requests.push_back({walkers_[i].object->transform().position(), walkers_[i].goal});
                due.push_back(i);
            }
        }
        std::vector<RaycastHit> hits(rays.size());
        Physics::raycastBatch(rays, hits);
        std::vector<NavPathResult> paths(requests.size());
        // One flat array serves the whole batch: request k writes from k * kCorners on, and its
        // cornerCount tells how many of those slots are filled.
        std::vector<Vec3> corners(requests.size() * kCorners);
        mesh_->findPaths(requests, paths, corners.data(), kCorners);
        for (size_t k = 0; k < due.size(); ++k) {
            Walker& w = walkers_[due[k]];
            w.path.assign(
                corners.begin() + static_cast<std::ptrdiff_t>(k * kCorners),
                corners.begin() + static_cast<std::ptrdiff_t>(k * kCorners) + paths[k].cornerCount);
            // The old index counted corners of the path just replaced.
            w.next = 0;
        }
        std::vector<CharacterMove> moves(walkers_.size());
        for (size_t i = 0; i < walkers_.size(); ++i) {
            Walker& w = walkers_[i];
            const Vec3 at = w.object->transform().position();
            Vec3 dir;
            // With nothing in the way and the target nearer than 12, the walker heads straight for
            // it; otherwise it follows its path.
            if (hits[i].collider.get() == nullptr && rays[i].maxDistance < 12) {
                dir = Vec3{target.x - at.x, 0, target.z - at.z}.normalized();
            } else {
                // A loop and not a single test, because several corners may lie within 0.3 of the
                // walker. Height is left out of the distance.
                while (w.next < w.path.size() &&
                       Vec3{w.path[w.next].x - at.x, 0, w.path[w.next].z - at.z}.length() < 0.3f) {
                    ++w.next;
                }
                if (w.next < w.path.size()) {
                    dir = Vec3{w.path[w.next].x - at.x, 0, w.path[w.next].z - at.z}.normalized();
                }
            }
            if (dir != Vec3::zero()) {
                w.facing = dir;
            }
            // The sight rays are reused as short probes ahead. This is possible here because the
            // hit and distance for walker i have already been read above.
            rays[i] = {at + Vec3{0, 1, 0}, w.facing, 1.0f, {kWorldMask}};
            moves[i].origin = at;
            moves[i].motion = dir * (3.0f * kDt);
            moves[i].capsule = {0.4f, 1.8f, {0, 1.0f, 0}};
            moves[i].layerMask = kWorldMask;
        }
        Physics::raycastBatch(rays, hits);
        for (size_t i = 0; i < walkers_.size(); ++i) {
            if (hits[i].collider.get() != nullptr) {
                // Averages the step with a push of equal length along the wall's normal. A walker
                // going head-on gets (0.05 - 0.05) / 2 = 0 and stops; one at a slant is turned
                // along the wall.
                moves[i].motion = (moves[i].motion + hits[i].normal * (3.0f * kDt)) * 0.5f;
            }
        }
        std::vector<CharacterMoveResult> results(moves.size());
        // The whole batch is worked out from the positions at the start of the frame, and the
        // transforms are written afterwards, so no walker's move depends on another's result.
        Physics::moveCharacters(moves, results);
        for (size_t i = 0; i < walkers_.size(); ++i) {
            walkers_[i].object->transform().setPosition(results[i].position);
        }
    }

    std::mt19937 rng_;
    BuiltEngine built_ = buildEngine({.systems = {EngineSystemKind::Physics}});
    // These references point into built_, which must stay declared above them because members are
    // initialised in that order.
    Engine& engine_ = built_.engine();
    PhysicsSystem& physics_ = *built_.physics();
    const NavMesh* mesh_ = nullptr;
    std::vector<Walker> walkers_;
    std::vector<Rigidbody*> balls_;
};

// The job system is declared before the crowd and so outlives it, which keeps the pointer given to
// the engine valid. It is provided after the crowd exists, since the crowd creates the engine.
std::string dumpWith(int workers, uint32_t seed) {
    JobSystem jobsForRun(workers);
    Crowd crowd(seed);
    Engine::get().provide(&jobsForRun);
    return crowd.run();
}

TEST(CrowdDeterminism, TheSameSeedGivesTheSameDumpWithAndWithoutWorkers) {
    const std::string alone = dumpWith(0, 42);
    EXPECT_EQ(dumpWith(3, 42), alone);
    EXPECT_EQ(dumpWith(7, 42), alone);
    // Guards the checks above: a dump that left out the moving state would be equal for any worker
    // count, and for any seed too.
    EXPECT_NE(dumpWith(3, 43), alone) << "the dump shows the state";
}

}  // namespace
}  // namespace rf
