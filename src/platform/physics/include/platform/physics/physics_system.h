// PhysicsSystem: the physics area's part in the frame loop. It owns the PhysicsWorld of the live
// scene and keeps the colliders, rigid bodies and joints that are in it. The world lives as long
// as the system: a scene load takes out the components of the objects it destroys, and those of
// surviving objects stay.
//
// Each physics step (engine.h, after the physics-step hooks):
//   1. push: every rigid body's changed fields; every body whose object's transform changed
//      since it was last pushed or written is teleported there (a pending movePosition sweeps a
//      kinematic body instead); every collider's changed fields and layer, and the placement of
//      static colliders whose transform moved (from a change list: what stands still costs
//      nothing); a collider attached to a body is only re-placed when something between the two
//      moved;
//      joints whose bodies are both in the world are made;
//   2. the simulation step;
//   3. write-back: each awake dynamic body's pose goes to its object (parents before children),
//      and the change counts it causes are remembered so they are not pushed back;
//   4. events: the step's contacts (onCollisionEnter/Stay/Exit with a Collision) and then its
//      trigger overlaps (onTriggerEnter/Stay/Exit with the other collider), in the world's
//      fixed order. Each side of a pair is told: every component of its collider's object, then,
//      when it is a different object, every component of its rigid body's object; disabled
//      components included, in component order. Delivery skips components destroyed or
//      deactivated meanwhile, and stops for a pair once either collider leaves the world. No
//      exit is sent for a collider that leaves the world (removed, disabled, deactivated).
//      Joints that broke are destroyed (their components at the end of the frame).
//
// The engine builder (platform/assembly/engine_builder.h) makes one for the engine's whole life
// (physicsSystem() then finds it).
// Physics components work without one: they stay out of any world, queries find nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform_changes.h"
#include "platform/physics/physics_world.h"

namespace rf {

class Collider;
class Rigidbody;
class Joint;
class Physics;
class SceneObject;

class PhysicsSystem : public EngineSystem {
  public:
    // The world starts with the project's collision matrix (Physics::setCollisionMatrix).
    PhysicsSystem();
    // Leaves the engine and physicsSystem() if it is there, and lets go of every component.
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    // The components behind world handles; nullptr for a stale handle or one of another owner.
    Collider* colliderOf(ColliderId id) const;
    Rigidbody* bodyOf(BodyId id) const;
    // Components in the world (for tests and diagnostics).
    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    size_t jointCount() const { return joints_.size(); }

    FramePhases phases() const override { return {FramePhase::FixedStep}; }
    void run(FramePhase, float stepSeconds) override { physicsStep(stepSeconds); }
    void physicsStep(float stepSeconds);

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend class Physics;

    // --- registries (physics_system.cpp) ---
    // Registry lists whose entries keep their index (registryIndex_) for a swap-remove.
    template <typename T>
    static void enlist(std::vector<T*>& list, T& item);
    template <typename T>
    static void unlist(std::vector<T*>& list, T& item);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);

    // --- push (physics_sync.cpp) ---
    // The nearest rigid body in the world on the collider's object or an ancestor.
    Rigidbody* ownerBody(const Collider& collider) const;
    // Where the collider sits: relative to the body's object, or in the world without a body.
    static ColliderPose colliderPose(const Collider& collider, const Rigidbody* body);
    static int depthOf(const SceneObject& object);
    // Attaches the collider to `body` (or makes it static) at its current placement.
    void attach(Collider& collider, Rigidbody* body);
    void syncCollider(Collider& collider);
    // Its placement, when its transform changed (attached colliders: only when something
    // between it and its body moved), and its other fields.
    void syncColliderPose(Collider& collider);
    void syncColliderFields(Collider& collider);
    // Puts the collider where its object is now, on the body now above it.
    void placeCollider(Collider& collider);
    // Static colliders are found through the change list; attached ones through their chain.
    void watchIfStatic(Collider& collider);
    // What the local placements between an attached collider and its body add up to.
    static uint64_t chainStamp(const Collider& collider);
    void syncBodyPose(Rigidbody& body);
    // The bodies and colliders on transforms that moved since the last push.
    void pushMoved();
    // Gives the world the body's fields that changed since the last push.
    void pushBodyFields(Rigidbody& body);
    void ensureJoint(Joint& joint);
    void pushAll();
    // --- write-back (physics_sync.cpp) ---
    void writeBack();
    void rememberPlacement(Rigidbody& body);

    // --- query scratch for the Physics facade, grown to the largest capacity asked ---
    QueryHit* queryScratch(int capacity);
    ColliderId* overlapScratch(int capacity);

    // --- events (physics_event_delivery.cpp) ---
    void deliverEvents();
    void deliverContact(const ContactEvent& event);
    void deliverTrigger(const TriggerEvent& event);

    PhysicsWorld world_;
    std::vector<Collider*> colliders_;  // index kept in each collider
    std::vector<Rigidbody*> bodies_;    // index kept in each body
    std::vector<Joint*> joints_;        // index kept in each joint
    // Owners by world slot; a slot's entry is cleared when its component leaves.
    std::vector<Collider*> colliderBySlot_;
    std::vector<Rigidbody*> bodyBySlot_;
    // Every body, parents before children: the write-back order. Rebuilt when bodies come or go
    // or a body's depth in the hierarchy changes.
    std::vector<Rigidbody*> writeOrder_;
    bool writeOrderStale_ = false;
    // Scratch, kept between steps so a steady scene allocates nothing.
    std::vector<ContactEvent> contacts_;
    std::vector<TriggerEvent> triggers_;
    std::vector<JointId> brokenJoints_;
    std::vector<QueryHit> queryHits_;
    std::vector<ColliderId> overlapIds_;
    std::vector<Collider*> colliderScratch_;
    std::vector<Collider*> movedScratch_;
    // The transforms of the bodies and static colliders in the world: what moved since the last
    // push, so that a step costs nothing for what stands still.
    TransformChanges moved_;
};

// The running engine's physics system, or nullptr.
PhysicsSystem* physicsSystem();

}  // namespace rf
