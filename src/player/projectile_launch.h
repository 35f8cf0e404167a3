// Giving a freshly cloned bullet its speed: the clone's rigid body takes the velocity at once.
#pragma once

#include "platform/core/math.h"

namespace rf {
class SceneObject;
}

namespace player {

// Sets the velocity (units per second, world space) of the clone's rigid body. A clone without
// one is a scene-data fault.
void setLaunchVelocity(rf::SceneObject& clone, rf::Vec3 velocity);

}  // namespace player
