// The Physics facade: queries on the installed system's world, answered with components, and
// the world settings game code may change.
#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace rf {
namespace {

// Made on first use and kept for the life of the process, so layer settings can be changed and
// read while no system is installed.
LayerCollisionMatrix& projectMatrix() {
    static LayerCollisionMatrix matrix;
    return matrix;
}

// The point, normal and distance are kept even if the id no longer leads to a component; the
// collider, body and object references are then empty.
void fill(const PhysicsSystem& system, const QueryHit& q, RaycastHit& out) {
    out.point = q.point;
    out.normal = q.normal;
    out.distance = q.distance;
    Collider* collider = system.colliderOf(q.collider);
    Rigidbody* body = collider != nullptr ? collider->attachedRigidbody() : nullptr;
    out.collider = collider;
    out.rigidbody = body;
    out.object = collider != nullptr ? collider->object().ref() : ObjectRef{};
    out.bodyObject = body != nullptr ? body->object().ref() : ObjectRef{};
}

// `hits` must have room for `count` entries; nothing here checks it.
int fillAll(const PhysicsSystem& system, const QueryHit* found, int count, RaycastHit* hits) {
    for (int i = 0; i < count; ++i) {
        fill(system, found[i], hits[i]);
    }
    return count;
}

}  // namespace

// The buffer only grows: asking for 8 after 32 leaves 32 entries. It is shared by the system's
// queries, so results must be used before the next request, which may overwrite or move them.
// Callers turn away a capacity of zero or less first, since a negative one would become a huge
// size.
QueryHit* PhysicsSystem::queryScratch(int capacity) {
    if (queryHits_.size() < static_cast<size_t>(capacity)) {
        queryHits_.resize(static_cast<size_t>(capacity));
    }
    return queryHits_.data();
}

// Works like queryScratch, but on a separate buffer, since overlaps yield bare ids and no hit
// data.
ColliderId* PhysicsSystem::overlapScratch(int capacity) {
    if (overlapIds_.size() < static_cast<size_t>(capacity)) {
        overlapIds_.resize(static_cast<size_t>(capacity));
    }
    return overlapIds_.data();
}

CharacterMoveResult Physics::moveCharacter(const CharacterMove& move) {
    const PhysicsSystem* s = physicsSystem();
    if (s == nullptr) {
        // Without a world nothing can block the move, so the whole motion is applied: from (0, 1,
        // 0) with motion (2, 0, 0) the character ends at (2, 1, 0).
        CharacterMoveResult free;
        free.position = move.origin + move.motion;
        return free;
    }
    return s->world().moveCharacter(move);
}

void Physics::moveCharacters(std::span<const CharacterMove> moves,
                             std::span<CharacterMoveResult> results) {
    const PhysicsSystem* s = physicsSystem();
    if (s != nullptr) {
        s->world().moveCharacters(moves, results);
        return;
    }
    // The shorter span sets the count, and each result is reset first so that nothing from an
    // earlier use of the caller's array stays in it.
    for (size_t i = 0; i < std::min(moves.size(), results.size()); ++i) {
        results[i] = {};
        results[i].position = moves[i].origin + moves[i].motion;
    }
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, TriggerQuery triggers) {
    PhysicsSystem* s = physicsSystem();
    QueryHit q;
    if (s == nullptr ||
        !s->world().raycast(origin, direction, maxDistance, q, {layerMask, triggers})) {
        // On a miss `hit` keeps whatever the caller had in it, so it may be read only after a true
        // result.
        return false;
    }
    fill(*s, q, hit);
    return true;
}

void Physics::raycastBatch(std::span<const RayQuery> rays, std::span<RaycastHit> hits) {
    const size_t count = std::min(rays.size(), hits.size());
    PhysicsSystem* s = physicsSystem();
    // Runs only when no system is installed, making every ray a miss. Entries of `hits` beyond the
    // shorter span are left alone.
    for (size_t i = 0; s == nullptr && i < count; ++i) {
        hits[i] = {};
    }
    if (s == nullptr) {
        return;
    }
    // Each thread keeps its own buffer between calls, which saves an allocation per batch and
    // keeps callers on different threads from sharing one, as they would with queryScratch.
    thread_local std::vector<QueryHit> found;
    found.resize(count);
    s->world().raycastBatch(rays.first(count), found);
    for (size_t i = 0; i < count; ++i) {
        // Unlike the single raycast, a miss clears its entry; a null collider id is what marks a
        // miss in the world's answer.
        hits[i] = {};
        if (!found[i].collider.isNull()) {
            fill(*s, found[i], hits[i]);
        }
    }
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      TriggerQuery triggers) {
    const PhysicsSystem* s = physicsSystem();
    QueryHit q;
    // Only whether something was hit is wanted, so the hit is not turned into components.
    return s != nullptr &&
           s->world().raycast(origin, direction, maxDistance, q, {layerMask, triggers});
}

int Physics::raycastAll(Vec3 origin, Vec3 direction, RaycastHit* hits, int capacity,
                        float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
    PhysicsSystem* s = physicsSystem();
    if (s == nullptr || capacity <= 0) {
        return 0;
    }
    // The world writes ids into the scratch buffer first, and fillAll then turns them into
    // components in the caller's array, in the same order.
    QueryHit* found = s->queryScratch(capacity);
    const int n = s->world().raycastAll(origin, direction, maxDistance, found, capacity,
                                        {layerMask, triggers});
    return fillAll(*s, found, n, hits);
}

bool Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
    PhysicsSystem* s = physicsSystem();
    QueryHit q;
    if (s == nullptr ||
        !s->world().sphereCast(origin, radius, direction, maxDistance, q, {layerMask, triggers})) {
        // As with raycast, a miss leaves `hit` untouched.
        return false;
    }
    fill(*s, q, hit);
    return true;
}

int Physics::sphereCastAll(Vec3 origin, float radius, Vec3 direction, RaycastHit* hits,
                           int capacity, float maxDistance, uint32_t layerMask,
                           TriggerQuery triggers) {
    PhysicsSystem* s = physicsSystem();
    // Must come before queryScratch, which takes the capacity as a size without checking its sign.
    if (s == nullptr || capacity <= 0) {
        return 0;
    }
    QueryHit* found = s->queryScratch(capacity);
    const int n = s->world().sphereCastAll(origin, radius, direction, maxDistance, found, capacity,
                                           {layerMask, triggers});
    return fillAll(*s, found, n, hits);
}

bool Physics::capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                          float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
    PhysicsSystem* s = physicsSystem();
    QueryHit q;
    if (s == nullptr || !s->world().capsuleCast(point1, point2, radius, direction, maxDistance, q,
                                                {layerMask, triggers})) {
        return false;
    }
    // Reached only on a hit, with `s` known to be set, because the test above returns in both
    // other cases.
    fill(*s, q, hit);
    return true;
}

int Physics::capsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                            RaycastHit* hits, int capacity, float maxDistance, uint32_t layerMask,
                            TriggerQuery triggers) {
    PhysicsSystem* s = physicsSystem();
    if (s == nullptr || capacity <= 0) {
        return 0;
    }
    QueryHit* found = s->queryScratch(capacity);
    const int n = s->world().capsuleCastAll(point1, point2, radius, direction, maxDistance, found,
                                            capacity, {layerMask, triggers});
    // The return value is the number of entries filled; later entries in `hits` keep their old
    // contents.
    return fillAll(*s, found, n, hits);
}

int Physics::overlapSphere(Vec3 centre, float radius, Ref<Collider>* results, int capacity,
                           uint32_t layerMask, TriggerQuery triggers) {
    PhysicsSystem* s = physicsSystem();
    if (s == nullptr || capacity <= 0) {
        return 0;
    }
    ColliderId* found = s->overlapScratch(capacity);
    const int n = s->world().overlapSphere(centre, radius, found, capacity, {layerMask, triggers});
    for (int i = 0; i < n; ++i) {
        // An id that leads to no component leaves an empty reference that still counts towards the
        // result, so callers should check each one.
        results[i] = s->colliderOf(found[i]);
    }
    return n;
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsSystem* s = physicsSystem();
    if (s == nullptr) {
        return;
    }
    // An id leads back to the same component only while that collider is registered with this
    // system, so the test also catches colliders that are disabled or were never added.
    if (s->colliderOf(a.id()) != &a || s->colliderOf(b.id()) != &b) {
        logWarningOnce("Physics: ignoreCollision between \"" + a.name() + "\" and \"" + b.name() +
                       "\" needs both colliders in the physics world; it does nothing");
        return;
    }
    s->world().ignoreCollision(a.id(), b.id(), ignore);
}

Vec3 Physics::gravity() {
    const PhysicsSystem* s = physicsSystem();
    // The fallback is a fixed value. A setGravity call made without a system is dropped, so it
    // does not change what is returned here.
    return s != nullptr ? s->world().gravity() : Vec3{0, -9.81f, 0};
}

void Physics::setGravity(Vec3 gravity) {
    if (PhysicsSystem* s = physicsSystem()) {
        s->world().setGravity(gravity);
    }
}

void Physics::setCollisionMatrix(const LayerCollisionMatrix& matrix) {
    // Stored before the system is asked for, so the setting is kept even when there is no world to
    // pass it to.
    projectMatrix() = matrix;
    if (PhysicsSystem* s = physicsSystem()) {
        for (int a = 0; a < kPhysicsLayerCount; ++a) {
            // Starting at `a` visits each pair of layers once, including a layer with itself:
            // three layers would take 6 calls, not 9. This relies on a setting holding for both
            // orders of the pair.
            for (int b = a; b < kPhysicsLayerCount; ++b) {
                s->world().setLayerCollision(a, b, matrix.collide(a, b));
            }
        }
    }
}

// The reference is to the live matrix, so later changes show through it; a caller that wants a
// snapshot must copy.
const LayerCollisionMatrix& Physics::collisionMatrix() {
    return projectMatrix();
}

void Physics::setLayerCollision(int layerA, int layerB, bool collide) {
    projectMatrix().set(layerA, layerB, collide);
    if (PhysicsSystem* s = physicsSystem()) {
        s->world().setLayerCollision(layerA, layerB, collide);
    }
}

bool Physics::layersCollide(int layerA, int layerB) {
    // Answered from the stored matrix and not from the world, so it works without a system.
    return projectMatrix().collide(layerA, layerB);
}

}  // namespace rf
