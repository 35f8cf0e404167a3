// The inside of PhysicsWorld: the Bullet world and the tables of colliders, bodies and joints
// behind the handles. Private to the physics area; each .cpp file of the area implements one
// part of it (colliders, bodies, forces, joints, queries, events, pair rules).
//
// How colliders map onto Bullet objects:
// - a static collider, and a trigger attached to a body, is its own btCollisionObject
//   (ColliderObject); attached triggers are moved along with their body after each step;
// - a body is one btRigidBody (BodyObject) whose shape is its single solid collider's shape, or a
//   btCompoundShape of several, or an empty shape when it has none;
// - every object in the Bullet world carries a FilterInfo (its user pointer) from which the pair
//   rules and the queries read layers, motion and identity without touching the tables;
// - every collider's Bullet shape carries the world (user pointer) and its slot (user index), so
//   a child of a compound can be traced back to its collider.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "collider_shapes.h"
#include "platform/physics/physics_world.h"

namespace rf {

// How an object moves, which decides which pairs of objects may touch.
enum class Motion : uint8_t {
    Fixed,      // a static collider the owner never moved
    Moving,     // a static collider the owner has moved at least once
    Kinematic,  // a kinematic body, or a trigger attached to one
    Dynamic     // a dynamic body, or a trigger attached to one
};

// What the pair rules and queries need to know about a Bullet object.
struct FilterInfo {
    uint32_t layerBits = 0;    // layers of the object's colliders (a body: its solid ones)
    uint32_t collideMask = 0;  // layers those layers collide with
    Motion motion = Motion::Fixed;
    bool trigger = false;
    int32_t body = -1;      // body slot, -1 for a static collider
    int32_t collider = -1;  // the one collider the object stands for; -1 for a compound body

    bool operator==(const FilterInfo&) const = default;
};

// Bullet's own group and mask filter is left open; FilterInfo does the filtering.
inline constexpr int kBulletGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kBulletMask = btBroadphaseProxy::AllFilter;

struct ColliderObject final : btCollisionObject {
    FilterInfo filter;
    ColliderObject() { setUserPointer(&filter); }
};

struct BodyObject final : btRigidBody {
    FilterInfo filter;
    explicit BodyObject(const btRigidBodyConstructionInfo& info) : btRigidBody(info) {
        setUserPointer(&filter);
    }
};

inline const FilterInfo& filterOf(const btCollisionObject* object) {
    return *static_cast<const FilterInfo*>(object->getUserPointer());
}

struct ColliderRecord {
    ColliderShape shape;             // mesh spans point into `mesh`
    std::unique_ptr<MeshData> mesh;  // meshes only
    ColliderPose pose;               // world when static, relative to the body otherwise
    int32_t body = -1;               // attached body slot
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    bool degenerate = false;   // bad shape or pose: kept out of the simulation
    bool movedByCode = false;  // a static collider the owner has moved
    uint64_t userData = 0;
    uint64_t creationOrder = 0;
    PhysicsMaterial material;
    ScaledShape scaled;
    std::unique_ptr<btCollisionShape> bulletShape;  // null while degenerate
    std::unique_ptr<ColliderObject> object;         // static colliders and attached triggers
    bool objectInWorld = false;
    bool objectOnBody = false;  // its own object is in the world and follows a body
    int32_t shapeOfBody = -1;   // body whose shape includes this collider, -1 if none
    uint32_t ignoredPairCount = 0;
    // Per-query bookkeeping for multi-hit results.
    uint32_t queryStamp = 0;
    int32_t queryResult = -1;
};

struct BodyRecord {
    std::unique_ptr<BodyObject> rigidBody;
    std::unique_ptr<btCompoundShape> compound;  // made when the body first has two solids
    // From the body's origin to Bullet's body frame (centre of mass, principal axes).
    btTransform centreOfMass = btTransform::getIdentity();
    btVector3 unitInertia{0, 0, 0};  // principal inertia for a mass of 1 kg
    btScalar inscribed = 0;          // radius for swept motion; 0 when not possible
    float mass = 1, drag = 0, angularDrag = 0;
    bool useGravity = true, kinematic = false, continuous = true;
    uint8_t freeze = 0;
    uint64_t userData = 0;
    std::vector<int32_t> colliders;  // attached collider slots, in attach order
    btVector3 velocityBeforeStep{0, 0, 0}, angularVelocityBeforeStep{0, 0, 0};
};

struct JointRecord {
    std::unique_ptr<btTypedConstraint> constraint;
    int32_t bodyA = -1, bodyB = -1;
    float breakForce = 0;  // newtons; infinite = unbreakable
    bool broken = false;
};

// A touching collider pair as found after a step.
struct TouchPair {
    int32_t a = -1, b = -1;  // collider slots, in event order
    bool trigger = false;
    int firstPoint = 0, pointCount = 0;  // into the contact point scratch
};

// A contact point found in the manifolds, before grouping by pair.
struct TouchPoint {
    int32_t a, b;
    uint32_t order;  // keeps sorting deterministic
    bool trigger;
    ContactPoint point;
    btScalar impulse;  // newton seconds along the normal, as the step's solver applied it
};

// A hit collected by a multi-hit query.
struct RawHit {
    int32_t collider;
    btScalar distance;
    btVector3 point, normal;
};

// Bullet's world, opened up to tell its predictive manifolds apart: for a fast body it adds,
// during a step, a contact at the point its sweep would hit, which stops the body there. Those
// points sit at the body's centre, not on a surface, and are renewed every step.
class SteppingWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    bool isPredictive(const btPersistentManifold* manifold) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
            if (m_predictiveManifolds[i] == manifold) {
                return true;
            }
        }
        return false;
    }
};

// A pair one of whose bodies a predictive contact stopped in a step: what the pair's Begin
// reports when the touch itself is found a step later.
struct PredictedTouch {
    int32_t a = -1, b = -1;      // collider slots, in event order
    btVector3 relativeVelocity;  // A's minus B's, before the step that stopped it
    btVector3 impulse;           // what the predictive contact applied to A
};

class PairRules : public btOverlapFilterCallback {
  public:
    explicit PairRules(const PhysicsWorld::Impl& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

  private:
    const PhysicsWorld::Impl& world_;
};

// Points Bullet's compound child filter at our pair rules; idempotent.
void installChildPairRules();
// Points Bullet's new-contact hook at the colliders' materials; idempotent. Objects take part
// with CF_CUSTOM_MATERIAL_CALLBACK.
void installMaterialCombiner();
// Within range: friction >= 0, bounciness 0..1; false (keeping nothing) when not finite.
bool sanitiseMaterial(PhysicsMaterial& material);

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Bullet; declared in construction order.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairRules pairRules{*this};
    SteppingWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;
    btCollisionObject queryObject;  // carries the shape of a contact query

    btVector3 gravity{0, -9.81f, 0};
    std::array<std::string, kPhysicsLayerCount> layerNames;
    std::array<uint32_t, kPhysicsLayerCount> layerRows;  // bit m of row l: l collides with m
    std::unordered_set<uint64_t> ignoredPairs;           // low slot << 32 | high slot

    SlotTable<ColliderRecord, ColliderId> colliders;
    SlotTable<BodyRecord, BodyId> bodies;
    SlotTable<JointRecord, JointId> joints;
    uint64_t nextCreationOrder = 0;
    // Objects that follow a body (attached triggers): the step carries them along only if any.
    int objectsOnBodies = 0;
    float stepDt = 0.02f;  // the step the joints' break thresholds were set for

    std::vector<ContactEvent> contactEvents;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<JointId> brokenJoints;
    std::vector<TouchPoint> touchPoints;
    std::vector<TouchPair> touching, touchingBefore;
    std::vector<PredictedTouch> predicted, predictedBefore;

    std::vector<int32_t> bodySolids;    // scratch of rebuildBody
    std::vector<btScalar> childMasses;  // scratch of rebuildBody
    std::vector<RawHit> rawHits;
    uint32_t queryStamp = 0;

    // --- handles (colliders.cpp, bodies.cpp, joints.cpp) ---
    ColliderRecord* collider(ColliderId id);
    const ColliderRecord* collider(ColliderId id) const;
    BodyRecord* body(BodyId id);
    const BodyRecord* body(BodyId id) const;
    JointRecord* joint(JointId id);
    const JointRecord* joint(JointId id) const;
    ColliderId colliderId(int32_t slot) const;
    BodyId bodyId(int32_t slot) const;

    // --- colliders (colliders.cpp) ---
    bool isLive(const ColliderRecord& c) const;
    // Rebuilds the collider's Bullet shape from its shape and scale; marks it degenerate when
    // they are unusable.
    void rebuildColliderShape(ColliderRecord& c);
    // Puts the collider where its current state says: out of the world, as its own object, or in
    // its body's shape.
    void place(int32_t slot);
    // Takes the collider out of the simulation, applies `change`, rebuilds its shape and puts it
    // back: the safe way to change anything Bullet holds a pointer to.
    template <class Change>
    void reshape(int32_t slot, Change change) {
        colliders[slot].degenerate = true;
        place(slot);
        change(colliders[slot]);
        rebuildColliderShape(colliders[slot]);
        if (colliders[slot].degenerate) {
            forgetTouches(slot);
        }
        place(slot);
    }
    void removeObject(ColliderRecord& c);
    void addObject(int32_t slot);
    FilterInfo objectFilter(int32_t slot) const;
    // From the collider's shape frame to world space, from the records.
    btTransform shapeToWorld(const ColliderRecord& c) const;
    // From the collider's shape frame to its pose frame.
    btTransform shapeOffset(const ColliderRecord& c) const;
    void wakeBodiesTouching(const ColliderRecord& c);
    void wakeBodiesIn(const btVector3& min, const btVector3& max);

    // --- bodies (bodies.cpp) ---
    // Rebuilds the body's shape, centre of mass and inertia from its live solid colliders.
    void rebuildBody(int32_t slot);
    void applyBodySettings(BodyRecord& b);
    FilterInfo bodyFilter(int32_t slot) const;
    btTransform bodyOrigin(const BodyRecord& b) const;
    // Carries the body's trigger objects along; their bounds are refreshed when asked (the step
    // refreshes all bounds itself).
    void moveAttachedTriggers(const BodyRecord& b, bool updateBounds);
    void replaceAttachedTriggers(const BodyRecord& b);
    btVector3 velocityAt(int32_t bodySlot, const btVector3& worldPoint) const;

    // --- pair rules (pair_rules.cpp) ---
    bool pairAllowed(const FilterInfo& a, const FilterInfo& b) const;
    bool childrenMayTouch(int32_t colliderA, int32_t colliderB) const;
    bool isIgnored(int32_t colliderA, int32_t colliderB) const;
    void forgetIgnoredPairs(int32_t colliderSlot);
    void refreshObject(btCollisionObject* object);
    void refreshAllFilters();
    // The collider a Bullet object stands for; `childIndex` picks a compound's child.
    int32_t colliderOf(const btCollisionObject* object, int childIndex) const;

    // --- events (contact_events.cpp) ---
    void collectTouches();
    void notePredictedTouch(const btPersistentManifold& manifold);
    void forgetTouches(int32_t colliderSlot);

    // --- queries (queries.cpp) ---
    QueryHit makeHit(int32_t slot, const btVector3& point, const btVector3& normal,
                     btScalar distance) const;
    // Starts a multi-hit query: clears rawHits and the per-collider bookkeeping.
    void beginMultiHitQuery();
    // Keeps the nearest hit per collider.
    void addRawHit(int32_t slot, btScalar distance, const btVector3& point,
                   const btVector3& normal);
};

}  // namespace rf
