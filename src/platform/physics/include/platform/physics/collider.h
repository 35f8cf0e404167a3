// Collider: the base of the components that give a scene object a shape in the physics world
// (BoxCollider, SphereCollider, CapsuleCollider, MeshCollider in collider_kinds.h).
//
// A collider is in the world while it is enabled on an active object and a PhysicsSystem is
// installed; disabling it, deactivating its object or destroying it takes it out at once, with
// no exit event for anything it touched. It belongs to the nearest Rigidbody on its object or an
// ancestor (a compound body) and moves with it; without one it is static, and moving its object
// by code moves it at the next physics step.
//
// The shape follows the object's placement: `center` and sizes are in the object's own space and
// are scaled by its world scale. Field changes (sizes, isTrigger) and the object's layer reach
// the world at the next physics step, or at once when bounds() is read.
//
// Contacts and trigger overlaps are reported to the components of the collider's object and of
// its rigid body's object (see physics_system.h).
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider_desc.h"
#include "platform/physics/physics_types.h"

namespace rf {

class PhysicsSystem;
class Rigidbody;

template <>
struct EnumNames<MaterialCombine> {
    static constexpr const char* names[] = {"Average", "Minimum", "Multiply", "Maximum"};
};

class Collider : public Component {
  public:
    bool isTrigger = false;  // a trigger volume: reports overlaps and pushes nothing
    // The surface (collider_desc.h, PhysicsMaterial): grip >= 0, bounce 0..1, and how each is
    // combined with the other collider's in a contact.
    float friction = 0.5f;
    float bounciness = 0.0f;
    MaterialCombine frictionCombine = MaterialCombine::Multiply;
    MaterialCombine bounceCombine = MaterialCombine::Multiply;

    PhysicsMaterial material() const {
        return {friction, bounciness, frictionCombine, bounceCombine};
    }

    // The world-space box around the collider as the physics world holds it, after pushing this
    // collider's own pending changes. Zero extents at the object's position while the collider
    // is out of the world.
    Bounds bounds();
    // The rigid body the collider belongs to, or nullptr (static, or out of the world).
    Rigidbody* attachedRigidbody() const { return body_; }
    bool inWorld() const { return !id_.isNull(); }
    // The physics world's handle while in the world.
    ColliderId id() const { return id_; }

    // The shape in the object's own space, before its scale; false for a collider with no
    // shape (the plain base type). Mesh spans stay valid for the program's life.
    virtual bool localShape(ColliderShape& shape) const;

    void onEnable() override;
    void onDisable() override;

    // Subclasses start their describe with t.base<Collider>().
    static void describe(TypeBuilder<Collider>& t);

  private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;  // the system whose world holds id_
    ColliderId id_;
    Rigidbody* body_ = nullptr;  // the body it is attached to, kept by the system
    int registryIndex_ = -1;     // place in the system's collider list
    uint32_t seenChange_ = 0;    // the transform's change count as last pushed
    uint64_t seenChain_ = 0;     // local placements between it and its body, as last pushed
    bool watched_ = false;       // on the system's change list (static colliders only)
    ColliderShape pushedShape_;
    ColliderPose pushedPose_;  // world pose when static, relative to the body's object otherwise
    int pushedLayer_ = 0;
    PhysicsMaterial pushedMaterial_;
    bool pushedTrigger_ = false;
};

}  // namespace rf
