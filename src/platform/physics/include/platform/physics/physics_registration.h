// Registers the physics components with the type registry, so scene data can name them:
// "Collider" (the base, for references), "BoxCollider", "SphereCollider", "CapsuleCollider",
// "MeshCollider", "Rigidbody", "Joint" (the base), "HingeJoint", "ConeTwistJoint", "FixedJoint".
// Call once at start-up, before any scene loads.
#pragma once

namespace rf {

void registerPhysicsTypes();

}  // namespace rf
