// Cloning the short-lived effects of shots and blasts (impacts, explosions, debris) into the
// live scene. An empty template reference clones nothing.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rf {
class SceneObject;
}

// A clone of `prefab` at a world position and rotation, with no parent; nullptr for none.
rf::SceneObject* spawnEffect(const rf::ObjectRef& prefab, rf::Vec3 position, rf::Quat rotation);

// A clone of `prefab` where a ray cast `length` units straight down from `from` (ordinary ray
// layers) meets a collider, its forward axis along the surface normal; nullptr when the ray
// meets nothing or there is no template.
rf::SceneObject* spawnOnGroundBelow(const rf::ObjectRef& prefab, rf::Vec3 from, float length);
