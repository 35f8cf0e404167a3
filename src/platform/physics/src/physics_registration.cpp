/*
 * Enters the collider, rigid body and joint types in the global type registry, each under its
 * class name. A new kind of collider or joint needs its own line after its base, or the registry
 * will not know it by name.
 */
#include "platform/physics/physics_registration.h"

#include "platform/core/type_registry.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics_joint.h"
#include "platform/physics/rigidbody.h"

namespace rf {

void registerPhysicsTypes() {
    TypeRegistry& registry = TypeRegistry::global();
    // Base types first: their subclasses inherit their fields.
    registry.add<Collider>("Collider");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<Rigidbody>("Rigidbody");
    registry.add<Joint>("Joint");
    registry.add<HingeJoint>("HingeJoint");
    registry.add<ConeTwistJoint>("ConeTwistJoint");
    registry.add<FixedJoint>("FixedJoint");
}

}  // namespace rf
