// Collision: what a component's onCollisionEnter, onCollisionStay and onCollisionExit receive
// about a contact between two solid colliders, seen from the receiver's side.
//
// The receiver is a component of the receiver's collider's object, or of the object of the rigid
// body that collider belongs to (see physics_system.h for the delivery rules). References read as
// empty once their target is destroyed.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/rigidbody.h"

namespace rf {

struct Collision {
    Ref<Collider> collider;     // the other collider
    Ref<Rigidbody> rigidbody;   // its rigid body; empty when it is static
    ObjectRef object;           // the other collider's own object
    ObjectRef bodyObject;       // the object of its rigid body; empty when it is static
    Ref<Collider> ownCollider;  // the receiver's collider in this contact
    int contactCount = 0;       // 0..kMaxContactPoints; 0 on exit
    // World points midway between the surfaces; each normal is unit and points from the other
    // collider's surface towards the receiver's (so an impact effect faces out of a wall).
    ContactPoint contacts[kMaxContactPoints];
    Vec3 relativeVelocity;  // m/s: the receiver's velocity minus the other's at the first point,
                            // as they met (before the step resolved the contact); zero on exit
    Vec3 impulse;           // N s: what the step applied to the receiver to keep them apart

    // The object the contact reports as struck: the other's rigid body's object when it has one,
    // else the other collider's own object. Null once that object is destroyed.
    SceneObject* struckObject() const {
        SceneObject* body = bodyObject.get();
        return body != nullptr ? body : object.get();
    }
};

}  // namespace rf
