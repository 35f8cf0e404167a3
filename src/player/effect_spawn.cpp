/*
 * Clones effect templates into the scene; the ground variant finds its place with a ray, then
 * hands over to the plain one.
 */
#include "player/effect_spawn.h"

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

rf::SceneObject* spawnEffect(const rf::ObjectRef& prefab, rf::Vec3 position, rf::Quat rotation) {
    const rf::SceneObject* original = prefab.get();
    if (!original) {
        return nullptr;
    }
    return &rf::instantiate(*original, position, rotation);
}

rf::SceneObject* spawnOnGroundBelow(const rf::ObjectRef& prefab, rf::Vec3 from, float length) {
    if (!prefab) {
        return nullptr;
    }
    rf::RaycastHit hit;
    if (!rf::Physics::raycast(from, rf::Vec3::down(), hit, length)) {
        return nullptr;
    }
    // On level ground the normal points up, so the clone's forward axis does too.
    return spawnEffect(prefab, hit.point, rf::Quat::lookRotation(hit.normal));
}
