// The parts of the stress scene that depend on what the engine offers: how an enemy slides, how
// the navigation surface is set up, and the spheres' bounce.
#pragma once

#include "platform/core/math.h"

namespace rf {
class NavMeshSurface;
class SphereCollider;
}  // namespace rf

namespace stress {

// Moves an enemy (capsule radius 0.4, height 1.8, centred 1 m above its origin) at `velocity`
// for dt seconds with collide-and-slide against the world layer; returns its new origin.
rf::Vec3 slideEnemy(rf::Vec3 origin, rf::Vec3 velocity, float dt);
void configureSurface(rf::NavMeshSurface& surface);
void setSphereMaterial(rf::SphereCollider& sphere);

}  // namespace stress
