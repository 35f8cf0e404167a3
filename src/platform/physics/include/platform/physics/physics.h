// Physics: the queries and settings game code calls, on the installed PhysicsSystem's world.
//
//     RaycastHit hit;
//     if (Physics::raycast(muzzle, forward, hit, 100.0f)) { hit.collider->object() ... }
//     Ref<Collider> inBlast[32];
//     const int n = Physics::overlapSphere(centre, radius, inBlast, 32);
//
// Every query takes a distance in metres (infinite by default), a layer mask (bit n = layer n)
// and whether trigger volumes count. Rays and casts default to kDefaultQueryMask (all layers but
// the ignore-ray layer 2); sphere overlaps default to kAllLayers. Trigger volumes are hit unless
// TriggerQuery::Ignore is passed, so scene triggers belong on layer 2. Queries see the world as
// of the last physics step (objects moved by code since then are found where they were).
// Without a PhysicsSystem installed every query finds nothing. The world's query rules (rays
// from inside a collider, initial overlaps of casts, result order) are at the bottom of
// physics_world.h.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "platform/core/handle.h"
#include "platform/core/layers.h"
#include "platform/core/scene_object.h"
#include "platform/physics/character_move.h"
#include "platform/physics/collision_matrix.h"
#include "platform/physics/physics_query.h"

namespace rf {

class Collider;
class Rigidbody;

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// One collider struck by a ray or a cast.
struct RaycastHit {
    Vec3 point;                // world point on the struck surface, metres
    Vec3 normal;               // unit outward surface normal of the struck collider
    float distance = 0;        // metres along the direction, >= 0
    Ref<Collider> collider;    // the struck collider
    Ref<Rigidbody> rigidbody;  // its rigid body; empty when it is static
    ObjectRef object;          // the struck collider's own object
    ObjectRef bodyObject;      // the object of its rigid body; empty when it is static

    // The object the hit reports as struck: the rigid body's object when there is one, else the
    // collider's own object.
    SceneObject* struckObject() const {
        SceneObject* body = bodyObject.get();
        return body != nullptr ? body : object.get();
    }
};

class Physics {
  public:
    // --- Rays and casts: `direction` need not be unit length ---
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = kInfiniteDistance,
                        uint32_t layerMask = kDefaultQueryMask,
                        TriggerQuery triggers = TriggerQuery::Collide);
    // Whether the ray hits anything.
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                        uint32_t layerMask = kDefaultQueryMask,
                        TriggerQuery triggers = TriggerQuery::Collide);
    // hits[i] for rays[i], spread over the job system, the same as one raycast after another;
    // hits[i].collider is empty when ray i hit nothing.
    static void raycastBatch(std::span<const RayQuery> rays, std::span<RaycastHit> hits);
    // Every collider the ray crosses, nearest first, into hits[0..capacity); returns the count.
    static int raycastAll(Vec3 origin, Vec3 direction, RaycastHit* hits, int capacity,
                          float maxDistance = kInfiniteDistance,
                          uint32_t layerMask = kDefaultQueryMask,
                          TriggerQuery triggers = TriggerQuery::Collide);
    // The closest hit ignores colliders the sphere already touches where it starts.
    static bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = kInfiniteDistance,
                           uint32_t layerMask = kDefaultQueryMask,
                           TriggerQuery triggers = TriggerQuery::Collide);
    // Reports colliders touched at the start first, with distance 0.
    static int sphereCastAll(Vec3 origin, float radius, Vec3 direction, RaycastHit* hits,
                             int capacity, float maxDistance = kInfiniteDistance,
                             uint32_t layerMask = kDefaultQueryMask,
                             TriggerQuery triggers = TriggerQuery::Collide);
    // The capsule is given by the centres of its two end spheres.
    static bool capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                            float maxDistance = kInfiniteDistance,
                            uint32_t layerMask = kDefaultQueryMask,
                            TriggerQuery triggers = TriggerQuery::Collide);
    static int capsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                              RaycastHit* hits, int capacity, float maxDistance = kInfiniteDistance,
                              uint32_t layerMask = kDefaultQueryMask,
                              TriggerQuery triggers = TriggerQuery::Collide);

    // Every collider touching the sphere, one entry per collider (an object with two colliders
    // in range appears twice), in creation order, into results[0..capacity); returns the count.
    static int overlapSphere(Vec3 centre, float radius, Ref<Collider>* results, int capacity,
                             uint32_t layerMask = kAllLayers,
                             TriggerQuery triggers = TriggerQuery::Collide);

    // Collide-and-slide of an upright capsule (character_move.h); without a PhysicsSystem the
    // character moves freely by the whole motion.
    static CharacterMoveResult moveCharacter(const CharacterMove& move);
    // results[i] for moves[i], spread over the job system; the same as one by one.
    static void moveCharacters(std::span<const CharacterMove> moves,
                               std::span<CharacterMoveResult> results);

    // Stops (or restarts) contacts and trigger overlaps between two colliders from the next
    // step, while both stay in the world; taking either out forgets it.
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);

    // Metres per second squared, default (0, -9.81, 0); kept by the installed system's world.
    static Vec3 gravity();
    static void setGravity(Vec3 gravity);

    // The project's layer collision matrix (collision_matrix.h): kept for the application run
    // and applied to every PhysicsSystem, the installed one at once.
    static void setCollisionMatrix(const LayerCollisionMatrix& matrix);
    static const LayerCollisionMatrix& collisionMatrix();
    static void setLayerCollision(int layerA, int layerB, bool collide);
    static bool layersCollide(int layerA, int layerB);
};

}  // namespace rf
