/*
 * Works once, at start: with no DecalMesh, or when the ray meets nothing, it returns before a
 * clone is made.
 */
#include "enemies/vex_decal_creator.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"

namespace enemies {

void VexDecalCreator::onStart() {
    const rf::SceneObject* decal = DecalMesh.get();
    if (!decal) {
        return;
    }
    const float yaw = rf::random::range(-RandomRotation, RandomRotation);
    rf::RaycastHit hit;
    if (!rf::Physics::raycast(transform().position(), Direction, hit)) {
        return;
    }
    rf::SceneObject* struck = hit.object.get();
    const rf::Quat rotation = rf::Quat::euler(transform().eulerAngles() + rf::Vec3{0, yaw, 0});
    rf::SceneObject& clone = rf::instantiate(*decal, hit.point + Offset, rotation);
    rf::Transform& t = clone.transform();
    // One random amount goes on all three axes: with RandomScale 1, a scale of 1 ends between 1
    // and 2.
    t.setLocalScale(t.localScale() + rf::Vec3::one() * rf::random::range(0.0f, RandomScale));
    if (struck) {
        clone.setParent(struck);
    }
}

}  // namespace enemies
