// PhysicsWorld: the rigid-body simulation of one scene, with its colliders, bodies, joints,
// layer rules, queries and contact events.
//
// The owner creates colliders and bodies, pushes the poses of things it moved by code, calls
// step() at a fixed rate, reads back body poses and pulls the step's events. Everything is
// reached through handles (physics_types.h); a stale or null handle is reported once in the log
// and the call does nothing. Bad numbers (non-finite poses, zero sizes, zero directions) are
// reported once and ignored; they never reach the simulation. Rules that queries and events
// follow are gathered at the bottom of this file.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/body_desc.h"
#include "platform/physics/character_move.h"
#include "platform/physics/collider_desc.h"
#include "platform/physics/joint_desc.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/physics_query.h"
#include "platform/physics/physics_types.h"

namespace rf {

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- World settings -------------------------------------------------------------------
    void setGravity(Vec3 gravity);  // metres per second squared; default (0, -9.81, 0)
    Vec3 gravity() const;

    // Layer names come from project settings; unnamed layers read as "".
    void setLayerName(int layer, std::string_view name);
    std::string_view layerName(int layer) const;
    int layerFromName(std::string_view name) const;  // -1 when no layer has the name
    // The layer-pair collision matrix; symmetric, every pair collides by default. It decides
    // contacts and trigger overlaps, not queries (queries use their own mask).
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    // Stops (or restarts) contacts and trigger overlaps between two colliders, from the next step.
    void ignoreCollision(ColliderId a, ColliderId b, bool ignore = true);
    bool isCollisionIgnored(ColliderId a, ColliderId b) const;

    // --- Colliders ------------------------------------------------------------------------
    ColliderId createCollider(const ColliderDesc& desc);
    void destroyCollider(ColliderId id);
    bool isValid(ColliderId id) const;

    void setColliderShape(ColliderId id, const ColliderShape& shape);
    // The shape as last set; a mesh's spans point into the world's copy, valid until the shape
    // changes or the collider is destroyed.
    ColliderShape colliderShape(ColliderId id) const;
    // World pose when static, pose relative to the body when attached. Cheap when only position
    // and rotation change; a new scale rebuilds the shape.
    void setColliderPose(ColliderId id, const ColliderPose& pose);
    ColliderPose colliderPose(ColliderId id) const;
    // Attaches to a body (pose relative to it) or, with a null body, makes the collider static
    // (pose in world space).
    void setColliderBody(ColliderId id, BodyId body, const ColliderPose& pose);
    BodyId colliderBody(ColliderId id) const;
    void setColliderLayer(ColliderId id, int layer);
    int colliderLayer(ColliderId id) const;
    void setColliderTrigger(ColliderId id, bool trigger);
    bool colliderIsTrigger(ColliderId id) const;
    void setColliderEnabled(ColliderId id, bool enabled);
    bool colliderIsEnabled(ColliderId id) const;
    // Out-of-range values are clamped (friction to >= 0, bounciness to 0..1), non-finite ones
    // reported and ignored.
    void setColliderMaterial(ColliderId id, const PhysicsMaterial& material);
    PhysicsMaterial colliderMaterial(ColliderId id) const;
    void setColliderUserData(ColliderId id, uint64_t userData);
    uint64_t colliderUserData(ColliderId id) const;
    // World-space box around the collider as it stands now, enabled or not; zero for a
    // degenerate collider.
    Bounds colliderBounds(ColliderId id) const;

    // --- Rigid bodies ---------------------------------------------------------------------
    BodyId createBody(const BodyDesc& desc);
    // Colliders attached to the body stay where they are, as static colliders; its joints go.
    void destroyBody(BodyId id);
    bool isValid(BodyId id) const;

    PhysicsPose bodyPose(BodyId id) const;  // the body's origin, as of the last step or set
    // Teleports the body (dynamic or kinematic) with no sweep and no velocity change.
    void setBodyPose(BodyId id, const PhysicsPose& pose);
    // Kinematic: reaches the pose over the next step, pushing dynamic bodies on its way.
    // Dynamic: the same as setBodyPose.
    void moveBody(BodyId id, const PhysicsPose& pose);
    Vec3 centreOfMass(BodyId id) const;  // world point, metres

    Vec3 velocity(BodyId id) const;  // metres per second, of the centre of mass
    void setVelocity(BodyId id, Vec3 velocity);
    Vec3 angularVelocity(BodyId id) const;  // radians per second, world axes
    void setAngularVelocity(BodyId id, Vec3 angularVelocity);

    void setMass(BodyId id, float mass);
    float mass(BodyId id) const;
    void setDrag(BodyId id, float drag);
    float drag(BodyId id) const;
    void setAngularDrag(BodyId id, float angularDrag);
    float angularDrag(BodyId id) const;
    void setUseGravity(BodyId id, bool useGravity);
    bool usesGravity(BodyId id) const;
    void setKinematic(BodyId id, bool kinematic);
    bool isKinematic(BodyId id) const;
    void setFreeze(BodyId id, uint8_t freezeBits);  // kFreeze* bits
    uint8_t freeze(BodyId id) const;
    void setContinuousCollision(BodyId id, bool continuous);
    void setBodyUserData(BodyId id, uint64_t userData);
    uint64_t bodyUserData(BodyId id) const;

    // Pushes on dynamic bodies; kinematic bodies ignore them. Force and Acceleration act during
    // the next step; Impulse and VelocityChange change the velocity at once. All wake the body.
    void addForce(BodyId id, Vec3 force, PushMode mode = PushMode::Force);
    void addTorque(BodyId id, Vec3 torque, PushMode mode = PushMode::Force);
    // A push at a world point, which also turns the body.
    void addForceAt(BodyId id, Vec3 force, Vec3 position, PushMode mode = PushMode::Force);
    // A push away from `centre`, of strength force x (1 - d / radius) where d is the distance
    // from the centre to the nearest point of the body's solid colliders (its centre of mass if
    // it has none); nothing when d >= radius. The push is aimed from a centre lowered by
    // upwardsModifier (so it lifts) and applied at that nearest point.
    void addExplosion(BodyId id, float force, Vec3 centre, float radius,
                      float upwardsModifier = 0.0f, PushMode mode = PushMode::Force);

    // A body at rest for a while sleeps until something touches or pushes it.
    bool isSleeping(BodyId id) const;
    void wakeUp(BodyId id);

    // --- Joints ---------------------------------------------------------------------------
    JointId createJoint(const JointDesc& desc);
    void destroyJoint(JointId id);
    bool isValid(JointId id) const;
    // A broken joint stays valid (and holds nothing) until destroyed.
    bool isJointBroken(JointId id) const;

    // --- Queries --------------------------------------------------------------------------
    // `direction` need not be unit length. maxDistance in metres, may be infinite.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryHit& hit,
                 QueryFilter filter = {}) const;
    // hits[i] for rays[i] (a null collider when it hit nothing), spread over the job system
    // with the same results as one raycast after another.
    void raycastBatch(std::span<const RayQuery> rays, std::span<QueryHit> hits) const;
    // Every collider the ray crosses, nearest first; returns how many were written.
    int raycastAll(Vec3 origin, Vec3 direction, float maxDistance, QueryHit* hits, int capacity,
                   QueryFilter filter = {}) const;
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, QueryHit& hit,
                    QueryFilter filter = {}) const;
    int sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, QueryHit* hits,
                      int capacity, QueryFilter filter = {}) const;
    // The capsule is given by the centres of its two end spheres.
    bool capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance,
                     QueryHit& hit, QueryFilter filter = {}) const;
    int capsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction, float maxDistance,
                       QueryHit* hits, int capacity, QueryFilter filter = {}) const;
    // Every collider touching the sphere, in creation order; returns how many were written.
    int overlapSphere(Vec3 centre, float radius, ColliderId* colliders, int capacity,
                      QueryFilter filter = {}) const;

    // --- Character moves (character_move.h) -----------------------------------------------
    CharacterMoveResult moveCharacter(const CharacterMove& move) const;
    // results[i] for moves[i], spread over the job system; the same as moving them one by one.
    void moveCharacters(std::span<const CharacterMove> moves,
                        std::span<CharacterMoveResult> results) const;

    // --- Stepping and events --------------------------------------------------------------
    // Advances the simulation by dt seconds (> 0; the engine uses a fixed 0.02). Forces added
    // since the last step act in this one.
    void step(float dt);
    // The last step's events; replaced by the next step.
    const std::vector<ContactEvent>& contactEvents() const;
    const std::vector<TriggerEvent>& triggerEvents() const;
    // Joints that broke during the last step.
    const std::vector<JointId>& brokenJoints() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf

// Rules the queries and events follow
// -----------------------------------
// - Layer masks select colliders by their layer; the collision matrix plays no part.
// - Trigger volumes are hit unless the filter says TriggerQuery::Ignore.
// - A ray ignores every collider that contains its origin or has it on its surface (within
//   0.1 mm), so a ray cast from inside a body's own collider does not hit that collider. Rays
//   see only the front of mesh triangles.
// - Single-hit casts (sphereCast, capsuleCast) ignore colliders the shape already touches (within
//   1 mm) where it starts. Buffered casts (sphereCastAll, capsuleCastAll) report those first,
//   even with maxDistance 0, with distance 0, the point on the struck collider nearest the
//   shape, and the normal pointing from that collider towards the shape (minus the direction
//   if that is undefined).
// - Multi-hit results hold one hit per collider. Casts and rays are sorted by distance, ties by
//   creation order; overlaps are in creation order. When the buffer is too small the first
//   `capacity` results in that order are kept.
// - A static collider that the owner moves is from then on treated as moving: static triggers
//   notice it, and it notices static triggers. Two static colliders that never moved never
//   touch, and neither do two solid colliders unless one is on a dynamic body.
// - Contact and trigger events need the layer matrix to allow the pair; a trigger attached to
//   a body never touches that body's own colliders.
// - A body's centre of mass is the volume-weighted centre of its solid colliders; a body with
//   several solid colliders gets no swept motion (continuousCollision needs a single one).
