/*
 * Draws the scene's random data in a repeatable way and computes the target's circular route. Each
 * list has its own generator with a fixed seed, so a longer list does not shift the values of
 * another. Within a list the order of draws is part of the result. Spawns and path pairs also
 * depend on the obstacles passed in, because points too close to one are drawn again.
 */
#include "stress_layout.h"

#include <cmath>
#include <numbers>

namespace stress {
namespace {

rf::Vec3 floorPoint(double x, double z) {
    return {static_cast<float>(x), 0.0f, static_cast<float>(z)};
}

bool blocked(double x, double z, const std::vector<rf::Vec3>& obstacles, double half) {
    for (const rf::Vec3& o : obstacles) {
        // The square is half open: with half 1.5, an obstacle at x = 3 blocks from 1.5 up to but
        // not including 4.5.
        if (o.x - half <= x && x < o.x + half && o.z - half <= z && z < o.z + half) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<rf::Vec3> obstacleCentres() {
    Lcg lcg(1);
    std::vector<rf::Vec3> out;
    for (int i = 0; i < kObstacles; ++i) {
        // 69 steps of 0.5 run from -17 to 17 inclusive. Drawing z before x would change the
        // layout.
        const double x = lcg.grid(-17, 0.5, 69);
        const double z = lcg.grid(-17, 0.5, 69);
        out.push_back({static_cast<float>(x), 1.0f, static_cast<float>(z)});
    }
    return out;
}

// Each try uses two draws, so the obstacles decide how far the generator advances. The loop ends
// only on a free point, so some floor must stay clear.
rf::Vec3 freePoint(Lcg& lcg, const std::vector<rf::Vec3>& obstacles) {
    for (;;) {
        const double x = lcg.uniform(-19, 19);
        const double z = lcg.uniform(-19, 19);
        if (!blocked(x, z, obstacles, 1.5)) {
            return floorPoint(x, z);
        }
    }
}

std::vector<rf::Vec3> enemySpawns(int count, const std::vector<rf::Vec3>& obstacles) {
    Lcg lcg(2);
    std::vector<rf::Vec3> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(freePoint(lcg, obstacles));
    }
    return out;
}

std::vector<rf::Vec3> sphereDrops() {
    Lcg lcg(3);
    std::vector<rf::Vec3> out;
    for (int i = 0; i < kSpheres; ++i) {
        const double x = lcg.uniform(-19, 19);
        const double y = lcg.uniform(5, 15);
        const double z = lcg.uniform(-19, 19);
        out.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    }
    return out;
}

std::vector<rf::Vec3> rayBoxCentres() {
    Lcg lcg(4);
    std::vector<rf::Vec3> out;
    for (int i = 0; i < kRayBoxes; ++i) {
        const double x = lcg.grid(-99, 0.5, 397);
        const double z = lcg.grid(-99, 0.5, 397);
        out.push_back({static_cast<float>(x), 1.0f, static_cast<float>(z)});
    }
    return out;
}

std::vector<Ray> rays(const std::vector<rf::Vec3>& boxes) {
    // Box footprints on a 0.5 m grid over [-100, 100)^2: a ray never starts inside a box.
    constexpr int kCells = 400;
    std::vector<char> occupied(kCells * kCells, 0);
    for (const rf::Vec3& b : boxes) {
        // This is the cell of the box's low corner, (b.x - 1 + 100) * 2. A centre at -99 gives
        // cell 0, and one at 99 gives 396, whose four cells end at 399, the last in the row.
        const int cx = static_cast<int>((b.x + 99.0) * 2.0);
        const int cz = static_cast<int>((b.z + 99.0) * 2.0);
        for (int dz = 0; dz < 4; ++dz) {
            for (int dx = 0; dx < 4; ++dx) {
                occupied[(cz + dz) * kCells + cx + dx] = 1;
            }
        }
    }
    Lcg lcg(5);
    std::vector<Ray> out;
    out.reserve(kRays);
    for (int i = 0; i < kRays; ++i) {
        double x = 0, z = 0;
        // The upper bound of uniform is excluded, so both cell indices stay within 0 to 399.
        do {
            x = lcg.uniform(-100, 100);
            z = lcg.uniform(-100, 100);
        } while (occupied[static_cast<int>(std::floor((z + 100.0) * 2.0)) * kCells +
                          static_cast<int>(std::floor((x + 100.0) * 2.0))] != 0);
        const double a = lcg.uniform(0, 2 * std::numbers::pi);
        out.push_back({{static_cast<float>(x), 1.0f, static_cast<float>(z)},
                       {static_cast<float>(x + 20 * std::cos(a)), 1.0f,
                        static_cast<float>(z + 20 * std::sin(a))}});
    }
    return out;
}

std::vector<PathPair> pathPairs(const std::vector<rf::Vec3>& obstacles) {
    Lcg lcg(6);
    std::vector<PathPair> out;
    for (int i = 0; i < kPathPairs; ++i) {
        const rf::Vec3 a = freePoint(lcg, obstacles);
        const rf::Vec3 b = freePoint(lcg, obstacles);
        out.push_back({a, b});
    }
    return out;
}

rf::Vec3 targetAt(int frame) {
    // The angle grows by 36 degrees per 60 frames, so a full circle takes 600 frames. Frame 150 is
    // at 90 degrees, near (0, 1.6, 15).
    const double a = 36.0 * std::numbers::pi / 180.0 * frame / 60.0;
    return {static_cast<float>(15 * std::cos(a)), 1.6f, static_cast<float>(15 * std::sin(a))};
}

}  // namespace stress
