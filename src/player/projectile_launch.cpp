/*
 * Launches a clone by writing its body's velocity outright, so mass plays no part and any earlier
 * velocity is replaced.
 */
#include "player/projectile_launch.h"

#include "platform/core/fault.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

namespace player {

void setLaunchVelocity(rf::SceneObject& clone, rf::Vec3 velocity) {
    rf::Rigidbody* body = clone.getComponent<rf::Rigidbody>();
    if (!body) {
        // The body is null here, so the write below relies on this call not returning.
        rf::raiseSceneDataFault("the bullet template \"" + clone.name() + "\" has no Rigidbody");
    }
    body->setVelocity(velocity);
}

}  // namespace player
