/*
 * Follows a fired bullet from its start to its removal. A lifetime timer begins at once; a contact
 * then runs three steps in order: the removal rule, the exception for the player's body, and the
 * reaction to the struck object's tag. The steps do not depend on each other's outcome, so a
 * contact with the player still reaches the tag step. The lifetime timer, the contact rule and the
 * tag step may all ask for removal, and the earliest takes effect.
 */
#include "player/bullet_script.h"

#include "combat/combat_contract.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "player/effect_spawn.h"
#include "player/explosive_barrel_script.h"
#include "player/gas_tank_script.h"
#include "player/random_pick.h"
#include "player/target_enemy.h"

namespace tags = combat::tags;

void BulletScript::onStart() {
    startCoroutine(destroyAfterSeconds(destroyAfter));
}

void BulletScript::onCollisionEnter(const rf::Collision& collision) {
    if (destroyOnImpact) {
        // Removal waits for the end of the frame, so the steps below can still use the bullet's
        // transform.
        rf::destroy(object());
    } else {
        // A further contact starts another timer with its own draw, while the lifetime timer keeps
        // running; the shortest remaining wait decides.
        startCoroutine(destroyAfterSeconds(rf::random::range(minDestroyTime, maxDestroyTime)));
    }
    passThroughPlayer(collision);
    if (rf::SceneObject* struck = collision.struckObject()) {
        // A contact reported without points has no normal; the reverse of the bullet's forward
        // axis then stands in, facing back along its flight.
        const rf::Vec3 normal =
            collision.contactCount > 0 ? collision.contacts[0].normal : -transform().forward();
        strike(*struck, normal);
    }
}

void BulletScript::passThroughPlayer(const rf::Collision& collision) {
    rf::SceneObject* struckColliderObject = collision.object.get();
    if (!struckColliderObject || !struckColliderObject->compareTag(tags::kPlayer)) {
        return;
    }
    rf::logWarning("Collides with player");
    rf::Collider* theirs = collision.collider.get();
    rf::Collider* ours = collision.ownCollider.get();
    if (theirs && ours) {
        rf::Physics::ignoreCollision(*theirs, *ours);
    }
}

// An empty list and nullptr mean different things to strike(): with the first the bullet is still
// removed, with the second the other tags are tried.
const std::vector<rf::ObjectRef>* BulletScript::surfaceImpacts(
    const rf::SceneObject& struck) const {
    if (struck.compareTag(tags::kBlood)) {
        return &bloodImpactPrefabs;
    }
    if (struck.compareTag(tags::kMetal)) {
        return &metalImpactPrefabs;
    }
    if (struck.compareTag(tags::kDirt)) {
        return &dirtImpactPrefabs;
    }
    if (struck.compareTag(tags::kConcrete)) {
        return &concreteImpactPrefabs;
    }
    return nullptr;
}

void BulletScript::strike(rf::SceneObject& struck, rf::Vec3 normal) {
    if (const std::vector<rf::ObjectRef>* impacts = surfaceImpacts(struck)) {
        spawnImpact(*impacts, rf::Quat::lookRotation(normal));
    } else if (struck.compareTag(tags::kTarget)) {
        if (TargetEnemy* target = struck.getComponent<TargetEnemy>()) {
            target->isHit = true;
        }
        spawnImpact(bloodImpactPrefabs, transform().rotation());
    } else if (struck.compareTag(tags::kExplosiveBarrel)) {
        if (ExplosiveBarrelScript* barrel = struck.getComponent<ExplosiveBarrelScript>()) {
            barrel->explode = true;
        }
    } else if (struck.compareTag(tags::kGasTank)) {
        if (GasTankScript* tank = struck.getComponent<GasTankScript>()) {
            tank->isHit = true;
        }
    } else {
        return;  // any other surface: the bullet only goes as its contact rule says
    }
    rf::destroy(object());
}

void BulletScript::spawnImpact(const std::vector<rf::ObjectRef>& prefabs, rf::Quat rotation) {
    if (const rf::ObjectRef* prefab = pickRandom(prefabs)) {
        spawnEffect(*prefab, transform().position(), rotation);
    }
}

rf::Task BulletScript::destroyAfterSeconds(float seconds) {
    co_await rf::waitSeconds(seconds);
    rf::destroy(object());
}
