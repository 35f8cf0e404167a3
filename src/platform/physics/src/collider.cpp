// The collider base: joining and leaving the installed system's world, and its bounds.
#include "platform/physics/collider.h"

#include "platform/core/scene_object.h"
#include "platform/physics/physics_system.h"

namespace rf {

// A plain collider has no shape, so it returns false and leaves the argument untouched; the shape
// classes override this.
bool Collider::localShape(ColliderShape&) const {
    return false;
}

Bounds Collider::bounds() {
    if (system_ == nullptr) {
        return {transform().position(), Vec3::zero()};
    }
    // Sync before the read, so the world answers for this collider's current state.
    system_->syncCollider(*this);
    return system_->world().colliderBounds(id_);
}

void Collider::onEnable() {
    if (PhysicsSystem* system = physicsSystem()) {
        system->addCollider(*this);
    }
}

void Collider::onDisable() {
    // Goes by system_, not physicsSystem(), so removal reaches the system recorded here even if
    // another is installed by now.
    if (system_ != nullptr) {
        system_->removeCollider(*this);
    }
}

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("friction", &Collider::friction);
    t.field("bounciness", &Collider::bounciness);
    t.field("frictionCombine", &Collider::frictionCombine);
    t.field("bounceCombine", &Collider::bounceCombine);
}

}  // namespace rf
