// The one shared random generator. Float ranges include both ends; integer ranges exclude the
// upper end. Seedable so that tests and replays are repeatable.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace rf::random {

void seed(uint32_t seed);
// Uniform in [a, b], both ends included.
float range(float a, float b);
// Uniform in [a, b); a when b <= a.
int range(int a, int b);
// Uniform in [0, 1].
float value();
Vec3 insideUnitSphere();
Vec3 onUnitSphere();
Vec2 insideUnitCircle();
// Uniform over all rotations.
Quat rotationUniform();

}  // namespace rf::random
