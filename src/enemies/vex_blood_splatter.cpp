/*
 * Creates two helper points at start, then on each splat casts jittered rays from the first
 * towards the second and emits one particle per accepted hit. The helpers are children of the
 * splatter, so turning it turns the spray. Splat does nothing until rayDir exists.
 */
#include "enemies/vex_blood_splatter.h"

#include "combat/combat_contract.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace enemies {

void VexBloodSplatter::onStart() {
    particles = object().getComponentInChildren<rf::ParticleSystem>();
    if (rf::ParticleSystem* p = particles.get()) {
        p->emit(1);
        p->clear();
    }
    rf::Transform& own = transform();
    rf::Scene& scene = object().scene();
    rf::SceneObject& dir = scene.createObject("rayDir", &object());
    // For an upright splatter at the origin facing +z, rayDir lands at (0, 1.5, -0.5) and
    // rayTarget at (0, 1, -2.5).
    dir.transform().setPositionAndRotation(own.position() + own.up() * 1.5f - own.forward() * 0.5f,
                                           own.rotation());
    rf::SceneObject& target = scene.createObject("rayTarget", &dir);
    target.transform().setPositionAndRotation(
        dir.transform().position() - dir.transform().forward() * 2 - own.up() * 0.5f,
        own.rotation());
    rayDir = &dir;
    rayTarget = &target;
}

void VexBloodSplatter::RandomRotation() {
    const rf::SceneObject* dir = rayDir.get();
    const rf::SceneObject* target = rayTarget.get();
    if (!dir || !target) {
        return;
    }
    const float d = directionRandom;
    // The vertical jitter only goes down: with directionRandom 5 it spans -20 to 0, against 5
    // either way sideways, so most rays tilt towards the ground.
    const rf::Vec3 jitter{rf::random::range(-d, d), rf::random::range(-4 * d, 0.0f),
                          rf::random::range(-d, d)};
    finalOrientation =
        (target->transform().position() + jitter - dir->transform().position()).normalized() * 10;
}

void VexBloodSplatter::Splat() {
    rf::ParticleSystem* p = particles.get();
    const rf::SceneObject* dir = rayDir.get();
    if (splatNumber <= 0 || !dir) {
        return;
    }
    for (int i = 0; i < splatNumber; ++i) {
        RandomRotation();
        rf::RaycastHit hit;
        if (!rf::Physics::raycast(dir->transform().position(), finalOrientation, hit, kRayLength,
                                  combat::layers::kSplatMask, rf::TriggerQuery::Ignore)) {
            continue;
        }
        const rf::SceneObject* struck = hit.object.get();
        // A rejected hit is not retried, so a splat may leave fewer than splatNumber marks.
        if (!struck || struck->compareTag(combat::tags::kPlayer) ||
            struck->compareTag(combat::tags::kEnemy) || !p) {
            continue;
        }
        rf::Transform& pt = p->transform();
        // Rotation comes first because forward() below must already point along the surface
        // normal; the 0.025 then lifts the mark just off the surface.
        pt.setRotation(rf::Quat::lookRotation(hit.normal));
        pt.setPosition(hit.point + pt.forward() * 0.025f);
        // up() now lies in the surface plane, so the random shift slides the mark along it.
        p->emitAt(pt.position() + pt.up() * rf::random::range(0.01f, 0.03f), {},
                  pt.eulerAngles().z);
    }
}

}  // namespace enemies
