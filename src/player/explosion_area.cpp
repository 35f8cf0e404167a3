/*
 * Applies one blast to its surroundings: a sphere query fills a fixed buffer, and each live
 * collider in it gets its push first and its mark second. The mark is chosen by tag, and the
 * blast's kind is passed on to targets and gas tanks, where it changes the outcome; barrels react
 * alike to all kinds.
 */
#include "player/explosion_area.h"

#include <array>

#include "combat/combat_contract.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "player/explosive_barrel_script.h"
#include "player/gas_tank_script.h"
#include "player/target_enemy.h"
#include "player/target_script.h"

namespace {

void markTarget(rf::SceneObject& object, BlastKind kind) {
    // A standing shooting target falls to a blast as to a bullet.
    if (TargetEnemy* standing = object.getComponent<TargetEnemy>()) {
        // Returning here means an object that carries both target components has just this one
        // marked.
        standing->isHit = true;
        return;
    }
    TargetScript* target = object.getComponent<TargetScript>();
    if (!target || kind == BlastKind::GasTank) {
        return;
    }
    if (kind == BlastKind::Launched) {
        // A target with two colliders in range comes here twice; this test keeps playDown to one
        // call.
        if (target->isHit) {
            return;
        }
        target->playDown();
    }
    target->isHit = true;
}

void markGasTank(rf::SceneObject& object, BlastKind kind) {
    if (GasTankScript* tank = object.getComponent<GasTankScript>()) {
        tank->isHit = true;
        if (kind != BlastKind::GasTank) {
            // Overwrites the tank's own timer; a blast from another gas tank leaves that timer as
            // it was.
            tank->explosionTimer = kChainedGasTankTimer;
        }
    }
}

void mark(rf::SceneObject& object, BlastKind kind) {
    if (object.compareTag(combat::tags::kTarget)) {
        markTarget(object, kind);
    } else if (object.compareTag(combat::tags::kExplosiveBarrel)) {
        if (ExplosiveBarrelScript* barrel = object.getComponent<ExplosiveBarrelScript>()) {
            barrel->explode = true;
        }
    } else if (object.compareTag(combat::tags::kGasTank)) {
        markGasTank(object, kind);
    }
}

}  // namespace

void explodeArea(const Blast& blast) {
    std::array<rf::Ref<rf::Collider>, kMaxBlastColliders> reached;
    const int count =
        rf::Physics::overlapSphere(blast.centre, blast.radius, reached.data(), kMaxBlastColliders);
    // A full buffer may also mean exactly 256 colliders were there; the count cannot tell the two
    // apart.
    if (count == kMaxBlastColliders) {
        rf::logWarningOnce(
            "a blast reached the limit of 256 colliders; any further ones were left out");
    }
    for (int i = 0; i < count; ++i) {
        rf::Collider* collider = reached[i].get();
        if (!collider) {
            continue;
        }
        if (rf::Rigidbody* body = collider->attachedRigidbody()) {
            body->addExplosionForce(blast.force, blast.centre, blast.radius, blast.upwardsModifier);
        }
        mark(collider->object(), blast.kind);
    }
}
