// The parts of the stress scene that depend on what the engine offers: how an enemy slides, how
// the navigation surface is set up, and the spheres' bounce.
#pragma once

#include "platform/core/math.h"
#include "platform/physics/character_move.h"

namespace rf {
class NavMeshSurface;
class SphereCollider;
}  // namespace rf

namespace stress {

// The collide-and-slide of an enemy (capsule radius 0.4, height 1.8, centred 1 m above its
// origin) at `velocity` for dt seconds against the world layer.
rf::CharacterMove enemyMove(rf::Vec3 origin, rf::Vec3 velocity, float dt);
void configureSurface(rf::NavMeshSurface& surface);
void setSphereMaterial(rf::SphereCollider& sphere);

}  // namespace stress
