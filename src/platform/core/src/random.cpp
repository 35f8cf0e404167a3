/*
 * Draws random numbers, points and rotations from one shared generator with a fixed starting seed.
 * Each draw advances that shared state, so results repeat only if the same calls come in the same
 * order.
 */
#include "platform/core/random.h"

#include <random>

namespace rf::random {
namespace {

std::mt19937& generator() {
    static std::mt19937 g(0x5eed1234u);
    return g;
}

}  // namespace

void seed(uint32_t s) {
    generator().seed(s);
}

float value() {
    // Divide by the largest draw so 1 is reachable: float ranges include both ends.
    return static_cast<float>(static_cast<double>(generator()()) /
                              static_cast<double>(std::mt19937::max()));
}

float range(float a, float b) {
    return a + (b - a) * value();
}

int range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // The upper bound is excluded: range(2, 5) has span 3 and yields 2, 3 or 4. The 64-bit types
    // keep b - a from overflowing when the bounds are far apart.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(generator()() % span));
}

Vec3 insideUnitSphere() {
    for (;;) {
        const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) {
            return p;
        }
    }
}

Vec3 onUnitSphere() {
    for (;;) {
        const Vec3 p = insideUnitSphere();
        // Points closer than 0.01 to the centre are drawn again, since a near-zero vector has no
        // dependable direction.
        if (p.sqrLength() > 1e-4f) {
            return p.normalized();
        }
    }
}

Vec2 insideUnitCircle() {
    for (;;) {
        const Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) {
            return p;
        }
    }
}

Quat rotationUniform() {
    // Shoemake's method: uniform over SO(3).
    const float u1 = value(), u2 = value() * 2 * kPi, u3 = value() * 2 * kPi;
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}
        .normalized();
}

}  // namespace rf::random
