/*
 * Hides the child markers at creation, then keeps isFull from trigger events, with a check each
 * frame for an occupant that no longer exists.
 */
#include "enemies/vex_spawn_point.h"

#include "combat/combat_contract.h"

namespace enemies {

void VexSpawnPoint::onStart() {
    for (rf::SceneObject* marker : object().children()) {
        marker->setActive(false);
    }
}

void VexSpawnPoint::onFrame() {
    if (isFull && !otherCollider) {
        isFull = false;
    }
}

void VexSpawnPoint::onTriggerStay(rf::Collider& other) {
    if (other.object().compareTag(combat::tags::kPlayer)) {
        isFull = true;
        otherCollider = &other;
    }
}

void VexSpawnPoint::onTriggerExit(rf::Collider& other) {
    if (other.object().compareTag(combat::tags::kPlayer)) {
        // If another player is still inside, its next stay event sets the flag again.
        isFull = false;
    }
}

}  // namespace enemies
