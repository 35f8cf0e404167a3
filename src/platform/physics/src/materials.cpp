// Collider materials: kept per collider, and combined for each new contact point through
// Bullet's contact-added hook, which the solver then reads (friction and restitution).
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

#include "platform/core/log.h"
#include "world_state.h"

namespace rf {
namespace {

// Bullet caps combined friction at this, as its own default rule does.
constexpr float kMaxCombinedFriction = 10.0f;

float combine(MaterialCombine a, MaterialCombine b, float x, float y) {
    switch (std::max(a, b)) {
        case MaterialCombine::Average:
            return (x + y) * 0.5f;
        case MaterialCombine::Minimum:
            return std::min(x, y);
        case MaterialCombine::Multiply:
            return x * y;
        case MaterialCombine::Maximum:
            return std::max(x, y);
    }
    return x * y;
}

// The material of the collider a contact side stands for. A compound's child, a convex
// collider and a mesh all lead to the collider's own shape, which carries the world and slot.
const PhysicsMaterial* materialOf(const btCollisionObjectWrapper* side) {
    const btCollisionShape* shape = side->getCollisionShape();
    if (shape->getUserPointer() == nullptr) {
        shape = side->getCollisionObject()->getCollisionShape();  // a triangle of a mesh
    }
    const auto* world = static_cast<const PhysicsWorld::Impl*>(shape->getUserPointer());
    const int slot = shape->getUserIndex();
    if (world == nullptr || slot < 0 ||
        static_cast<uint32_t>(slot) >= world->colliders.slotCount()) {
        return nullptr;
    }
    return &world->colliders[static_cast<uint32_t>(slot)].material;
}

bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
    const PhysicsMaterial* ma = materialOf(a);
    const PhysicsMaterial* mb = materialOf(b);
    if (ma != nullptr && mb != nullptr) {
        point.m_combinedFriction =
            std::min(combine(ma->frictionCombine, mb->frictionCombine, ma->friction, mb->friction),
                     kMaxCombinedFriction);
        point.m_combinedRestitution =
            combine(ma->bounceCombine, mb->bounceCombine, ma->bounciness, mb->bounciness);
    }
    return false;
}

}  // namespace

void installMaterialCombiner() {
    gContactAddedCallback = &combineMaterials;
}

bool sanitiseMaterial(PhysicsMaterial& m) {
    if (!std::isfinite(m.friction) || !std::isfinite(m.bounciness)) {
        return false;
    }
    m.friction = std::max(m.friction, 0.0f);
    m.bounciness = std::clamp(m.bounciness, 0.0f, 1.0f);
    return true;
}

void PhysicsWorld::setColliderMaterial(ColliderId id, const PhysicsMaterial& material) {
    ColliderRecord* c = impl_->collider(id);
    if (c == nullptr) {
        return;
    }
    PhysicsMaterial m = material;
    if (!sanitiseMaterial(m)) {
        logWarningOnce("Physics: ignoring a non-finite collider material");
        return;
    }
    c->material = m;
}

PhysicsMaterial PhysicsWorld::colliderMaterial(ColliderId id) const {
    const ColliderRecord* c = impl_->collider(id);
    return c != nullptr ? c->material : PhysicsMaterial{};
}

}  // namespace rf
