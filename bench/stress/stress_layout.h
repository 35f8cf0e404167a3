// The stress scene's fixed data: a seeded 32-bit LCG and everything drawn from it (obstacles,
// enemy spawns, sphere drops, the ray world and rays, path pairs). All values are computed in
// double, as the scene's definition does, then stored as floats.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace stress {

// state' = (1664525 state + 1013904223) mod 2^32; the seed is the initial state.
class Lcg {
  public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    uint32_t next() {
        state_ = 1664525u * state_ + 1013904223u;
        return state_;
    }
    double unit() { return static_cast<double>(next() >> 8) / 16777216.0; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
    double grid(double lo, double step, uint32_t count) {
        return lo + step * static_cast<double>((next() >> 16) % count);
    }

  private:
    uint32_t state_;
};

struct Ray {
    rf::Vec3 from, to;
};

struct PathPair {
    rf::Vec3 from, to;
};

inline constexpr int kObstacles = 20;
inline constexpr int kSpheres = 200;
inline constexpr int kRayBoxes = 1000;
inline constexpr int kRays = 100000;
inline constexpr int kPathPairs = 2000;

// Obstacle centres (x, 1, z), seed 1.
std::vector<rf::Vec3> obstacleCentres();
// A point on the floor in [-19, 19)^2 clear of every obstacle by 1.5 m in x or z.
rf::Vec3 freePoint(Lcg& lcg, const std::vector<rf::Vec3>& obstacles);
// Enemy spawns, seed 2.
std::vector<rf::Vec3> enemySpawns(int count, const std::vector<rf::Vec3>& obstacles);
// Sphere drop points, seed 3.
std::vector<rf::Vec3> sphereDrops();
// The ray world's box centres, seed 4, and its rays, seed 5.
std::vector<rf::Vec3> rayBoxCentres();
std::vector<Ray> rays(const std::vector<rf::Vec3>& boxes);
// Path pairs over the stress world, seed 6.
std::vector<PathPair> pathPairs(const std::vector<rf::Vec3>& obstacles);

// The "player" point the enemies look at on frame f.
rf::Vec3 targetAt(int frame);

inline const rf::Vec3 kWaypoints[4] = {{18, 0, 0}, {0, 0, 18}, {-18, 0, 0}, {0, 0, -18}};

}  // namespace stress
