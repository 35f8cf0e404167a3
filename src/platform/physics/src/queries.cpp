// Rays, sphere and capsule casts and sphere overlaps, with the rules of physics_world.h: layer
// masks, the trigger option, rays ignoring colliders around their origin, and the two ways casts
// treat colliders they start in.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "bullet_convert.h"
#include "platform/core/log.h"
#include "platform/jobs/job_system.h"
#include "world_state.h"

namespace rf {
namespace {

using Impl = PhysicsWorld::Impl;

// A ray origin this close to a collider's surface counts as inside it (metres).
constexpr btScalar kSurfaceTolerance = 1e-4f;
// A cast shape this close to a collider where it starts already touches it (metres).
constexpr btScalar kTouchTolerance = 1e-3f;
// Rays are cut where they leave the world's bounds, plus this much (metres).
constexpr btScalar kBoundsMargin = 1.0f;
constexpr int kRaysPerJob = 32;

// A validated straight sweep, cut to the world's bounds.
struct Sweep {
    // The direction has unit length and `to` is `from` plus direction times length, so a hit
    // fraction turns into metres by multiplying with length: 0.25 of a 10 m sweep is 2.5 m.
    btVector3 from, to, direction;
    btScalar length = 0;
};

// Checks the query's numbers and cuts it to the world; false when it cannot hit anything.
// `allowZeroLength` keeps zero-length sweeps (buffered casts still report what they start in).
bool prepareSweep(const Impl& w, Vec3 origin, Vec3 direction, float maxDistance, btScalar reach,
                  bool allowZeroLength, Sweep& out) {
    // The distance is only tested for NaN because infinity is a valid request: the cut to the
    // world's bounds below makes the length finite.
    if (!origin.isFinite() || !direction.isFinite() || std::isnan(maxDistance)) {
        logWarningOnce("Physics: ignoring a query with a non-finite origin, direction or distance");
        return false;
    }
    const Vec3 unit = direction.normalized();
    if (unit == Vec3::zero()) {
        logWarningOnce("Physics: ignoring a query with a zero direction");
        return false;
    }
    // Too short a distance is an ordinary miss, so it is refused without a warning.
    if (maxDistance < 0 || (maxDistance == 0 && !allowZeroLength)) {
        return false;
    }
    btVector3 lo, hi;
    w.broadphase.getBroadphaseAabb(lo, hi);
    // A shape touches things before its centre gets to them, so the bounds also grow by the
    // distance from its centre to its farthest point. Rays pass a reach of 0.
    const btVector3 margin(kBoundsMargin + reach, kBoundsMargin + reach, kBoundsMargin + reach);
    lo -= margin;
    hi += margin;
    const btVector3 o = toBt(origin);
    const btVector3 d = toBt(unit);
    // Each axis narrows the stretch of the line that lies inside the bounds. With x from -10 to
    // 10, an origin at x = -15 and direction +x, enter becomes 5 and exit 25. Pointing the other
    // way gives an exit of -25, which is below the starting enter of 0, so the query is refused.
    btScalar enter = 0;
    btScalar exit = std::numeric_limits<btScalar>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A line parallel to this pair of planes never crosses them, so it is either between them
        // all along or outside for good. Dividing by the tiny component is avoided.
        if (std::fabs(d[i]) < SIMD_EPSILON) {
            if (o[i] < lo[i] || o[i] > hi[i]) {
                return false;
            }
            continue;
        }
        const btScalar t1 = (lo[i] - o[i]) / d[i];
        const btScalar t2 = (hi[i] - o[i]) / d[i];
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
    }
    if (exit < enter) {
        return false;
    }
    // Only the far end is cut. The start stays at the caller's origin even when that lies outside
    // the bounds, so distances are still measured from there.
    out.from = o;
    out.direction = d;
    out.length = std::min(static_cast<btScalar>(maxDistance), exit);
    out.to = o + d * out.length;
    return true;
}

const btCollisionObject* objectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// For a part of a compound shape Bullet stores the child's index in m_triangleIndex. It passes no
// info for shapes without parts, which becomes -1.
int childOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info != nullptr ? info->m_triangleIndex : -1;
}

// What a query's filter lets through: whole objects in the broadphase, single colliders after.
struct QueryRule {
    const Impl& world;
    uint32_t mask;
    bool skipTriggers;

    // One shared bit is enough for a whole object: with only layer 5 in the mask, an object with
    // bits 2 and 5 set passes. The other overload then drops hits on its layer 2 colliders.
    // Triggers are filtered here alone.
    bool accepts(const btBroadphaseProxy* proxy) const {
        const FilterInfo& f = filterOf(objectOf(proxy));
        return (f.layerBits & mask) != 0 && !(skipTriggers && f.trigger);
    }
    // A negative slot means that no collider was found for the hit, and it must be refused before
    // it is used as an index.
    bool accepts(int32_t collider) const {
        return collider >= 0 && (mask >> world.colliders[collider].layer & 1u) != 0;
    }
};

// Bullet's default convex ray test happens to miss a shape from inside, but its other ray
// algorithms and rays starting a hair outside a surface do not, so the rule is kept here.
bool rayStartsInside(const Impl& w, int32_t slot, const btVector3& origin) {
    // The origin is brought into the shape's own space with the inverse transform. A collider
    // without an object of its own in the world gets its placement from shapeToWorld instead.
    const ColliderRecord& c = w.colliders[slot];
    const btTransform t = c.objectInWorld ? c.object->getWorldTransform() : w.shapeToWorld(c);
    return containsPoint(c.scaled, t.invXform(origin), kSurfaceTolerance);
}

// A vector too short to have a direction becomes zero, where normalising it would divide by about
// zero.
btVector3 unitOrZero(const btVector3& v) {
    return v.length2() > SIMD_EPSILON ? v.normalized() : btVector3(0, 0, 0);
}

// Bullet tells each callback whether the normal is already in world space; if not, the object's
// rotation is applied.
btVector3 worldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    return unitOrZero(inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal);
}

// A ray's hit normal. Bullet casts rays at a scaled mesh in its unscaled space and rotates the
// unscaled triangle normal; an uneven scale needs the normal scaled back.
btVector3 rayNormal(const Impl& w, int32_t slot, const btCollisionObject* object,
                    const btVector3& normal, bool inWorldSpace) {
    const btVector3 n = worldNormal(object, normal, inWorldSpace);
    const ColliderRecord& c = w.colliders[slot];
    if (c.scaled.kind != ColliderKind::Mesh) {
        return n;
    }
    // The normal is turned back into the mesh's space (the transpose undoes a rotation), divided
    // by the scale on each axis, turned forward again and normalised. With scale (2, 1, 1) a
    // normal of (0.707, 0.707, 0) becomes (0.354, 0.707, 0), then (0.447, 0.894, 0).
    const btMatrix3x3& basis = object->getWorldTransform().getBasis();
    return unitOrZero(basis * ((basis.transpose() * n) / c.scaled.meshScale));
}

// Keeps the nearest accepted hit. The closest fraction starts at 1 and drops with every hit taken,
// which also shortens the rest of the walk in walkRay. A slot of -1 after the walk means a miss.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
    QueryRule rule;
    btVector3 from;
    int32_t slot = -1;
    btVector3 normal{0, 0, 0};

    ClosestRay(const QueryRule& r, const btVector3& origin) : rule(r), from(origin) {
        // Triangles facing away from the ray's origin are not reported.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rule.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        const int32_t s = rule.world.colliderOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
        // A refused hit must leave the fraction as it is. Lowering it would hide the colliders
        // behind, such as those seen from inside a collider that holds the origin.
        if (!rule.accepts(s) || rayStartsInside(rule.world, s, from)) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        slot = s;
        normal = rayNormal(rule.world, s, r.m_collisionObject, r.m_hitNormalLocal, inWorldSpace);
        return r.m_hitFraction;
    }
};

// Collects hits into the world's scratch list. The fraction is never lowered, so Bullet keeps
// reporting along the full length. A mesh may report several triangles, of which addRawHit keeps
// the nearest.
struct AllRays final : btCollisionWorld::RayResultCallback {
    QueryRule rule;
    Impl& world;
    const Sweep& sweep;

    AllRays(const QueryRule& r, Impl& w, const Sweep& s) : rule(r), world(w), sweep(s) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rule.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        const int32_t s = world.colliderOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
        if (rule.accepts(s) && !rayStartsInside(world, s, sweep.from)) {
            world.addRawHit(
                s, r.m_hitFraction * sweep.length, sweep.from.lerp(sweep.to, r.m_hitFraction),
                rayNormal(world, s, r.m_collisionObject, r.m_hitNormalLocal, inWorldSpace));
        }
        return m_closestHitFraction;
    }
};

// Like ClosestRay, but for a moving shape, and it also needs the sweep's length to compare
// fractions with a tolerance in metres.
struct ClosestCast final : btCollisionWorld::ConvexResultCallback {
    QueryRule rule;
    btScalar length;
    int32_t slot = -1;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};

    ClosestCast(const QueryRule& r, btScalar sweepLength) : rule(r), length(sweepLength) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rule.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorldSpace) override {
        // Colliders the shape touches where it starts are not hits of a single-hit cast.
        if (r.m_hitFraction * length <= kTouchTolerance) {
            // On a 5 m cast a fraction of 0.0001 is 0.5 mm and is skipped, while 0.001 is 5 mm and
            // counts. The unchanged fraction lets the cast go on to colliders farther away.
            return m_closestHitFraction;
        }
        const int32_t s =
            rule.world.colliderOf(r.m_hitCollisionObject, childOf(r.m_localShapeInfo));
        if (!rule.accepts(s)) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        slot = s;
        // Despite its name, Bullet gives this point in world space, so it needs no transform.
        point = r.m_hitPointLocal;
        normal = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorldSpace);
        return r.m_hitFraction;
    }
};

// Start contacts are not filtered out here as they are in ClosestCast. castAll has recorded them
// at distance 0 by then, and addRawHit replaces an entry only with a nearer one.
struct AllCasts final : btCollisionWorld::ConvexResultCallback {
    QueryRule rule;
    Impl& world;
    btScalar length;

    AllCasts(const QueryRule& r, Impl& w, btScalar sweepLength)
        : rule(r), world(w), length(sweepLength) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rule.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorldSpace) override {
        const int32_t s = world.colliderOf(r.m_hitCollisionObject, childOf(r.m_localShapeInfo));
        if (rule.accepts(s)) {
            world.addRawHit(s, r.m_hitFraction * length, r.m_hitPointLocal,
                            worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorldSpace));
        }
        return m_closestHitFraction;
    }
};

// Colliders touching the query object, as distance-0 hits with the point on the collider and
// the normal from the collider towards the query shape.
struct Touching final : btCollisionWorld::ContactResultCallback {
    QueryRule rule;
    Impl& world;
    const btCollisionObject* query;
    btVector3 fallbackNormal;

    Touching(const QueryRule& r, Impl& w, const btCollisionObject* q, const btVector3& fallback)
        : rule(r), world(w), query(q), fallbackNormal(fallback) {
        // Without this, Bullet would report overlapping shapes only, not those separated by a gap
        // within the tolerance.
        m_closestDistanceThreshold = kTouchTolerance;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rule.accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        // Distances are negative when the shapes overlap, so this drops only contacts with too
        // wide a gap. The value returned to Bullet has no effect for contact queries.
        if (cp.getDistance() > kTouchTolerance) {
            return 0;
        }
        // Bullet may pass the query object on either side. The child index, the normal's sign and
        // the contact point below must all be chosen for the same side, that of the collider.
        const bool queryFirst = first->getCollisionObject() == query;
        const btCollisionObjectWrapper* other = queryFirst ? second : first;
        const int32_t s =
            world.colliderOf(other->getCollisionObject(), queryFirst ? secondIndex : firstIndex);
        if (!rule.accepts(s)) {
            return 0;
        }
        // Bullet's normal points from the second object towards the first.
        btVector3 normal = queryFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // A contact may come without a usable normal. castAll supplies the reverse of the cast
        // direction for this case, overlapSphere supplies up.
        if (normal.length2() < SIMD_EPSILON) {
            normal = fallbackNormal;
        }
        world.addRawHit(s, 0, queryFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA(),
                        normal.normalized());
        return 0;
    }
};

// Walks the broadphase trees along a ray, nearest hit first shortening it, and hands every
// object whose box the rest of the ray crosses to the callback. It keeps its own stack, so rays
// may be cast from several threads at once (Bullet's own walk shares one).
void walkRay(const Impl& w, const Sweep& sweep, btCollisionWorld::RayResultCallback& callback) {
    thread_local std::vector<const btDbvtNode*> stack;
    const btTransform from(btQuaternion::getIdentity(), sweep.from);
    const btTransform to(btQuaternion::getIdentity(), sweep.to);
    btVector3 inverse;
    // A zero component gets a huge factor instead of a division by zero. If the origin lies
    // between the box's planes on that axis, the two distances are hugely negative and hugely
    // positive and limit nothing; if it lies outside, both have the same sign and the box is
    // rejected.
    for (int i = 0; i < 3; ++i) {
        inverse[i] = sweep.direction[i] == 0 ? BT_LARGE_FLOAT : 1 / sweep.direction[i];
    }
    // Bullet keeps moving and resting objects in separate trees. Both are walked with the same
    // callback, so a hit in the first also shortens the ray for the second.
    for (const btDbvt& tree : w.broadphase.m_sets) {
        if (tree.m_root == nullptr) {
            continue;
        }
        // The storage is kept between rays on a thread, and the early return below can leave nodes
        // in it, which must not be walked for another ray.
        stack.clear();
        stack.push_back(tree.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            // Read again for each node because hits lower the fraction. After a hit at 0.25 on a
            // 20 m ray, boxes that begin beyond 5 m are skipped.
            const btScalar reach = callback.m_closestHitFraction * sweep.length;
            const btVector3 t1 = (node->volume.Mins() - sweep.from) * inverse;
            const btVector3 t2 = (node->volume.Maxs() - sweep.from) * inverse;
            // The zero in this maximum drops boxes that lie wholly behind the origin, and `reach`
            // in the minimum drops those beyond the nearest hit.
            const btScalar enter = std::max({std::min(t1.x(), t2.x()), std::min(t1.y(), t2.y()),
                                             std::min(t1.z(), t2.z()), btScalar(0)});
            const btScalar exit = std::min({std::max(t1.x(), t2.x()), std::max(t1.y(), t2.y()),
                                            std::max(t1.z(), t2.z()), reach});
            if (enter > exit) {
                continue;
            }
            // Children are pushed in no particular order. The result does not depend on it,
            // because the callback accepts only nearer hits; the order only affects how early
            // boxes can be skipped.
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
                continue;
            }
            auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
            if (!callback.needsCollision(proxy)) {
                continue;
            }
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // This tests one object directly and leaves out the world's own broadphase walk with
            // its shared stack.
            btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), callback);
            if (callback.m_closestHitFraction == 0) {
                return;
            }
        }
    }
}

QueryRule ruleFor(const Impl& w, const QueryFilter& filter) {
    return {w, filter.layerMask, filter.triggers == TriggerQuery::Ignore};
}

// Runs a contact query with `shape` placed at `where`.
void collectTouching(Impl& w, const btConvexShape& shape, const btTransform& where,
                     const QueryRule& rule, const btVector3& fallbackNormal) {
    // There is one query object per world, so contact queries on the same world must not run at
    // the same time. Bullet's setter takes a non-const pointer, hence the cast.
    w.queryObject.setCollisionShape(const_cast<btConvexShape*>(&shape));
    w.queryObject.setWorldTransform(where);
    Touching touching(rule, w, &w.queryObject, fallbackNormal);
    w.world.contactTest(&w.queryObject, touching);
    // The shape belongs to the caller and usually dies with its stack frame, so the query object
    // must not keep pointing at it.
    w.queryObject.setCollisionShape(&w.emptyShape);
}

int writeHits(Impl& w, QueryHit* hits, int capacity) {
    // Equal distances are common, since start contacts are all at 0. Creation order settles them,
    // so the result does not depend on the order in which Bullet found the hits.
    std::sort(w.rawHits.begin(), w.rawHits.end(), [&w](const RawHit& a, const RawHit& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return w.colliders[a.collider].creationOrder < w.colliders[b.collider].creationOrder;
    });
    // Sorting comes before the cut, so the nearest hits survive: 5 hits with room for 3 give the
    // nearest 3 and a return value of 3. A negative capacity counts as 0.
    const int count = std::min(static_cast<int>(w.rawHits.size()), std::max(capacity, 0));
    for (int i = 0; i < count; ++i) {
        const RawHit& h = w.rawHits[i];
        hits[i] = w.makeHit(h.collider, h.point, h.normal, h.distance);
    }
    return count;
}

bool castClosest(Impl& w, const btConvexShape& shape, const btQuaternion& rotation, Vec3 origin,
                 btScalar reach, Vec3 direction, float maxDistance, QueryHit& hit,
                 const QueryFilter& filter) {
    Sweep sweep;
    if (!prepareSweep(w, origin, direction, maxDistance, reach, false, sweep)) {
        return false;
    }
    ClosestCast cast(ruleFor(w, filter), sweep.length);
    w.world.convexSweepTest(&shape, btTransform(rotation, sweep.from),
                            btTransform(rotation, sweep.to), cast);
    // On a miss the caller's hit is left as it was.
    if (cast.slot < 0) {
        return false;
    }
    // The distance is how far the shape travelled, not how far away the point is: a sphere of
    // radius 0.5 starting 3 m from a wall and moving straight at it travels about 2.5 m.
    hit = w.makeHit(cast.slot, cast.point, cast.normal, cast.m_closestHitFraction * sweep.length);
    return true;
}

int castAll(Impl& w, const btConvexShape& shape, const btQuaternion& rotation, Vec3 origin,
            btScalar reach, Vec3 direction, float maxDistance, QueryHit* hits, int capacity,
            const QueryFilter& filter) {
    Sweep sweep;
    if (!prepareSweep(w, origin, direction, maxDistance, reach, true, sweep)) {
        return 0;
    }
    w.beginMultiHitQuery();
    const QueryRule rule = ruleFor(w, filter);
    // This has to run even for a zero-length cast, and it reports what the shape touches at its
    // start as hits at distance 0. The sweep after it is skipped when there is no distance to
    // cover.
    collectTouching(w, shape, btTransform(rotation, sweep.from), rule, -sweep.direction);
    if (sweep.length > 0) {
        AllCasts cast(rule, w, sweep.length);
        w.world.convexSweepTest(&shape, btTransform(rotation, sweep.from),
                                btTransform(rotation, sweep.to), cast);
    }
    return writeHits(w, hits, capacity);
}

bool validRadius(float radius) {
    if (!std::isfinite(radius) || !(radius > 0)) {
        logWarningOnce("Physics: ignoring a query with a zero, negative or non-finite radius");
        return false;
    }
    return true;
}

// A capsule between two sphere centres, centred on their midpoint and turned from Y onto them.
struct CapsuleQuery {
    btScalar length = 0;  // between the sphere centres
    btQuaternion rotation = btQuaternion::getIdentity();
    Vec3 centre;
    btScalar reach = 0;  // from the centre to the farthest point
};

bool makeCapsule(Vec3 point1, Vec3 point2, float radius, CapsuleQuery& out) {
    if (!point1.isFinite() || !point2.isFinite()) {
        logWarningOnce("Physics: ignoring a capsule query with a non-finite end");
        return false;
    }
    if (!validRadius(radius)) {
        return false;
    }
    const btVector3 along = toBt(point2 - point1);
    out.length = along.length();
    // When the two ends coincide there is no axis to turn onto and dividing would fail, so the
    // rotation stays identity and the capsule is in effect a sphere.
    if (out.length > SIMD_EPSILON) {
        out.rotation = shortestArcQuat(btVector3(0, 1, 0), along / out.length);
    }
    // Ends at (0, 0, 0) and (0, 2, 0) with radius 0.5 give a length of 2, a centre of (0, 1, 0)
    // and a reach of 1.5.
    out.centre = (point1 + point2) * 0.5f;
    out.reach = radius + out.length * 0.5f;
    return true;
}

}  // namespace

void PhysicsWorld::Impl::addRawHit(int32_t slot, btScalar distance, const btVector3& point,
                                   const btVector3& normal) {
    ColliderRecord& c = colliders[slot];
    // The stamp tells whether this collider already has an entry in the current query, and
    // queryResult is that entry's index. Hits at 4 m and then 3 m on one collider leave a single
    // entry at 3 m. Sorting rawHits makes these indices stale, so no hit may be added once the
    // results are being written.
    if (c.queryStamp != queryStamp) {
        c.queryStamp = queryStamp;
        c.queryResult = static_cast<int32_t>(rawHits.size());
        rawHits.push_back({slot, distance, point, normal});
    } else if (distance < rawHits[c.queryResult].distance) {
        rawHits[c.queryResult] = {slot, distance, point, normal};
    }
}

void PhysicsWorld::Impl::beginMultiHitQuery() {
    rawHits.clear();
    // Raising the stamp forgets the last query's entries without touching the colliders. When the
    // counter wraps to 0, old stamps could match again, so all are reset to 0 and counting resumes
    // at 1.
    if (++queryStamp == 0) {
        colliders.forEach([](uint32_t, ColliderRecord& c) { c.queryStamp = 0; });
        queryStamp = 1;
    }
}

QueryHit PhysicsWorld::Impl::makeHit(int32_t slot, const btVector3& point, const btVector3& normal,
                                     btScalar distance) const {
    const ColliderRecord& c = colliders[slot];
    QueryHit hit;
    hit.point = toVec3(point);
    hit.normal = toVec3(normal);
    hit.distance = std::max(distance, btScalar(0));
    hit.collider = colliderId(slot);
    hit.colliderUserData = c.userData;
    // A collider without a body leaves the hit's body fields at their defaults.
    if (c.body >= 0) {
        hit.body = bodyId(c.body);
        hit.bodyUserData = bodies[c.body].userData;
    }
    return hit;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryHit& hit,
                           QueryFilter filter) const {
    const Impl& w = *impl_;
    Sweep sweep;
    if (!prepareSweep(w, origin, direction, maxDistance, 0, false, sweep)) {
        return false;
    }
    ClosestRay ray(ruleFor(w, filter), sweep.from);
    walkRay(w, sweep, ray);
    if (ray.slot < 0) {
        return false;
    }
    // The sweep may have been cut to the bounds, so the fraction refers to its length and not to
    // maxDistance.
    hit = w.makeHit(ray.slot, sweep.from.lerp(sweep.to, ray.m_closestHitFraction), ray.normal,
                    ray.m_closestHitFraction * sweep.length);
    return true;
}

void PhysicsWorld::raycastBatch(std::span<const RayQuery> rays, std::span<QueryHit> hits) const {
    const Impl& w = *impl_;
    // The shorter span decides; entries of the longer one beyond that are not touched.
    const size_t count = std::min(rays.size(), hits.size());
    // Checked here, on the calling thread, which also reports bad rays.
    thread_local std::vector<Sweep> sweeps;
    thread_local std::vector<char> usable;
    sweeps.resize(count);
    usable.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const RayQuery& r = rays[i];
        usable[i] = prepareSweep(w, r.origin, r.direction, r.maxDistance, 0, false, sweeps[i]);
    }
    // A lambda does not capture thread_local variables: naming them inside it would reach the
    // worker thread's own vectors. These references bind to the calling thread's vectors, which
    // the workers then only read.
    const std::vector<Sweep>& s = sweeps;
    const std::vector<char>& ok = usable;
    jobs().parallelFor(static_cast<int>(count), kRaysPerJob, [&](int begin, int end, int) {
        for (int i = begin; i < end; ++i) {
            const size_t k = static_cast<size_t>(i);
            // Result k belongs to ray k and is cleared first, so a miss or a refused ray leaves a
            // default hit, not an old one. Each index is written by one job only.
            hits[k] = {};
            if (!ok[k]) {
                continue;
            }
            ClosestRay ray(ruleFor(w, rays[k].filter), s[k].from);
            walkRay(w, s[k], ray);
            if (ray.slot >= 0) {
                hits[k] = w.makeHit(ray.slot, s[k].from.lerp(s[k].to, ray.m_closestHitFraction),
                                    ray.normal, ray.m_closestHitFraction * s[k].length);
            }
        }
    });
}

int PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, QueryHit* hits,
                             int capacity, QueryFilter filter) const {
    // Although the method is const, it fills the world's rawHits and collider stamps. Queries that
    // collect several hits share these, so they cannot run side by side on one world as the rays
    // of a batch can.
    Impl& w = *impl_;
    Sweep sweep;
    if (!prepareSweep(w, origin, direction, maxDistance, 0, false, sweep)) {
        return 0;
    }
    w.beginMultiHitQuery();
    AllRays rays(ruleFor(w, filter), w, sweep);
    w.world.rayTest(sweep.from, sweep.to, rays);
    return writeHits(w, hits, capacity);
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                              QueryHit& hit, QueryFilter filter) const {
    if (!validRadius(radius)) {
        return false;
    }
    // The sphere only has to live for this call. Its radius is also its reach, and being round it
    // needs no rotation.
    const btSphereShape sphere(radius);
    return castClosest(*impl_, sphere, btQuaternion::getIdentity(), origin, radius, direction,
                       maxDistance, hit, filter);
}

int PhysicsWorld::sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                QueryHit* hits, int capacity, QueryFilter filter) const {
    if (!validRadius(radius)) {
        return 0;
    }
    const btSphereShape sphere(radius);
    return castAll(*impl_, sphere, btQuaternion::getIdentity(), origin, radius, direction,
                   maxDistance, hits, capacity, filter);
}

bool PhysicsWorld::capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                               float maxDistance, QueryHit& hit, QueryFilter filter) const {
    CapsuleQuery capsule;
    if (!makeCapsule(point1, point2, radius, capsule)) {
        return false;
    }
    // Bullet's capsule height is the distance between the sphere centres, without the caps, which
    // is just what makeCapsule measured. Length 2 with radius 0.5 makes a capsule 3 m long
    // overall.
    const btCapsuleShape shape(radius, capsule.length);
    return castClosest(*impl_, shape, capsule.rotation, capsule.centre, capsule.reach, direction,
                       maxDistance, hit, filter);
}

int PhysicsWorld::capsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                 float maxDistance, QueryHit* hits, int capacity,
                                 QueryFilter filter) const {
    // The ends describe the capsule at its start. The cast itself moves the midpoint, so castAll
    // receives the centre as its origin.
    CapsuleQuery capsule;
    if (!makeCapsule(point1, point2, radius, capsule)) {
        return 0;
    }
    const btCapsuleShape shape(radius, capsule.length);
    return castAll(*impl_, shape, capsule.rotation, capsule.centre, capsule.reach, direction,
                   maxDistance, hits, capacity, filter);
}

int PhysicsWorld::overlapSphere(Vec3 centre, float radius, ColliderId* out, int capacity,
                                QueryFilter filter) const {
    Impl& w = *impl_;
    if (!centre.isFinite()) {
        logWarningOnce("Physics: ignoring an overlap query with a non-finite centre");
        return 0;
    }
    if (!validRadius(radius)) {
        return 0;
    }
    w.beginMultiHitQuery();
    const btSphereShape sphere(radius);
    // The fallback normal is only there because the contact callback needs one; this query returns
    // ids and drops points and normals.
    collectTouching(w, sphere, btTransform(btQuaternion::getIdentity(), toBt(centre)),
                    ruleFor(w, filter), btVector3(0, 1, 0));
    // Each hit here has distance 0, so creation order is the only key. It also decides which
    // colliders are kept when there are more than the capacity allows.
    std::sort(w.rawHits.begin(), w.rawHits.end(), [&w](const RawHit& a, const RawHit& b) {
        return w.colliders[a.collider].creationOrder < w.colliders[b.collider].creationOrder;
    });
    const int count = std::min(static_cast<int>(w.rawHits.size()), std::max(capacity, 0));
    for (int i = 0; i < count; ++i) {
        out[i] = w.colliderId(w.rawHits[i].collider);
    }
    return count;
}

}  // namespace rf
