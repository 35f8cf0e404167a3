// Which pairs of colliders may touch: the layer matrix, ignored pairs, and the motion rules
// (two objects that cannot move never touch; solid pairs need a dynamic body). Bullet asks
// twice: once per pair of objects in the broadphase, and once per pair of compound children.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "world_state.h"

namespace rf {
namespace {

// The order of the arguments does not matter: the smaller index goes into the upper 32 bits, so
// (7, 3) and (3, 7) both give 3 << 32 | 7. forgetIgnoredPairs takes keys apart by this same
// layout.
uint64_t pairKey(int32_t a, int32_t b) {
    const auto lo = static_cast<uint32_t>(a < b ? a : b);
    const auto hi = static_cast<uint32_t>(a < b ? b : a);
    return static_cast<uint64_t>(lo) << 32 | hi;
}

// Bullet's compound child filter is a process-wide function; each shape names its own world.
bool childShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    // The user pointer names the world and the user index the collider's slot. A shape without a
    // world, or two shapes of different worlds, cannot be looked up in one collider table, so such
    // a pair is let through.
    const auto* world = static_cast<const PhysicsWorld::Impl*>(a->getUserPointer());
    if (world == nullptr || world != b->getUserPointer()) {
        return true;
    }
    return world->childrenMayTouch(a->getUserIndex(), b->getUserIndex());
}

}  // namespace

// One callback serves a compound against a plain shape, the other a compound against a compound;
// both must be set or one kind of pair would skip the child rules.
void installChildPairRules() {
    gCompoundChildShapePairCallback = childShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = childShapesMayTouch;
}

bool PairRules::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return world_.pairAllowed(filterOf(static_cast<const btCollisionObject*>(a->m_clientObject)),
                              filterOf(static_cast<const btCollisionObject*>(b->m_clientObject)));
}

// Judges whole objects, where a negative body or collider index means there is none. Two kinematic
// solids are refused, but the same two pass the motion rule once either is a trigger; two fixed
// objects are refused even then.
bool PhysicsWorld::Impl::pairAllowed(const FilterInfo& a, const FilterInfo& b) const {
    if (a.body >= 0 && a.body == b.body) {
        return false;
    }
    // Only a's layer is held against b's mask, so the answer relies on the layer rules being the
    // same in both directions.
    if ((a.layerBits & b.collideMask) == 0) {
        return false;
    }
    if (a.trigger || b.trigger) {
        if (a.motion == Motion::Fixed && b.motion == Motion::Fixed) {
            return false;
        }
    } else if (a.motion != Motion::Dynamic && b.motion != Motion::Dynamic) {
        return false;
    }
    // An ignored pair can be settled here only when both objects stand for a single collider.
    // Otherwise the pair goes through and childrenMayTouch decides for each pair of children.
    return a.collider < 0 || b.collider < 0 || !isIgnored(a.collider, b.collider);
}

// Each layer's row holds one bit per other layer: for layers 2 and 5, row 2 is shifted right by 5
// and its lowest bit read. Motion is not asked again, as the objects have already passed
// pairAllowed.
bool PhysicsWorld::Impl::childrenMayTouch(int32_t a, int32_t b) const {
    const ColliderRecord& ca = colliders[a];
    const ColliderRecord& cb = colliders[b];
    return (layerRows[ca.layer] >> cb.layer & 1u) != 0 && !isIgnored(a, b);
}

bool PhysicsWorld::Impl::isIgnored(int32_t a, int32_t b) const {
    // An ignored pair counts on both of its colliders, so a zero on either side proves the pair is
    // not in the set and saves the lookup.
    if (colliders[a].ignoredPairCount == 0 || colliders[b].ignoredPairCount == 0) {
        return false;
    }
    return ignoredPairs.contains(pairKey(a, b));
}

void PhysicsWorld::Impl::refreshObject(btCollisionObject* object) {
    // Bullet keeps a pair once found; taking the object out and back in drops its pairs and
    // finds them again under the current rules.
    if (object->getBroadphaseHandle() == nullptr) {
        // An object outside the broadphase has no pairs to drop, and going on would add it to the
        // world.
        return;
    }
    // Rigid bodies need their own calls: addRigidBody also enters a non-static body in Bullet's
    // list of bodies to simulate, which addCollisionObject does not.
    if (auto* rigidBody = btRigidBody::upcast(object)) {
        world.removeRigidBody(rigidBody);
        world.addRigidBody(rigidBody, kBulletGroup, kBulletMask);
    } else {
        world.removeCollisionObject(object);
        world.addCollisionObject(object, kBulletGroup, kBulletMask);
    }
}

void PhysicsWorld::Impl::refreshAllFilters() {
    colliders.forEach([&](uint32_t i, ColliderRecord& c) {
        // Colliders without an object of their own in the world are reached through their body in
        // the second loop.
        if (c.objectInWorld) {
            const FilterInfo f = objectFilter(static_cast<int32_t>(i));
            if (f != c.object->filter) {
                c.object->filter = f;
                refreshObject(c.object.get());
            }
        }
    });
    bodies.forEach([&](uint32_t i, BodyRecord& b) {
        // Refreshed even when its own filter is unchanged: its compound's children are
        // filtered inside its pairs, which must be found again.
        b.rigidBody->filter = bodyFilter(static_cast<int32_t>(i));
        refreshObject(b.rigidBody.get());
    });
}

void PhysicsWorld::ignoreCollision(ColliderId a, ColliderId b, bool ignore) {
    Impl& w = *impl_;
    ColliderRecord* ca = w.collider(a);
    ColliderRecord* cb = w.collider(b);
    if (ca == nullptr || cb == nullptr || a == b) {
        return;
    }
    const uint64_t key = pairKey(static_cast<int32_t>(a.index), static_cast<int32_t>(b.index));
    if (ignore) {
        // The counts move only when the set really changes. Ignoring a pair twice and restoring it
        // once therefore brings both counts back to where they were.
        if (!w.ignoredPairs.insert(key).second) {
            return;
        }
        ++ca->ignoredPairCount;
        ++cb->ignoredPairCount;
    } else {
        if (w.ignoredPairs.erase(key) == 0) {
            return;
        }
        --ca->ignoredPairCount;
        --cb->ignoredPairCount;
    }
    // A collider is refreshed through its own object or through the body whose compound holds its
    // shape. One that has neither has no pairs to find again.
    for (ColliderRecord* c : {ca, cb}) {
        if (c->objectInWorld) {
            w.refreshObject(c->object.get());
        } else if (c->shapeOfBody >= 0) {
            w.refreshObject(w.bodies[c->shapeOfBody].rigidBody.get());
        }
    }
}

bool PhysicsWorld::isCollisionIgnored(ColliderId a, ColliderId b) const {
    const Impl& w = *impl_;
    if (!isValid(a) || !isValid(b) || a == b) {
        return false;
    }
    return w.isIgnored(static_cast<int32_t>(a.index), static_cast<int32_t>(b.index));
}

// Keys hold bare slot numbers, so a pair left behind would apply to the next collider in this
// slot. The slot's record must still be readable here, since its own count is lowered along with
// its partner's.
void PhysicsWorld::Impl::forgetIgnoredPairs(int32_t slot) {
    if (colliders[slot].ignoredPairCount == 0) {
        return;
    }
    for (auto it = ignoredPairs.begin(); it != ignoredPairs.end();) {
        const auto lo = static_cast<int32_t>(*it >> 32);
        const auto hi = static_cast<int32_t>(*it & 0xFFFFFFFFu);
        if (lo == slot || hi == slot) {
            --colliders[lo].ignoredPairCount;
            --colliders[hi].ignoredPairCount;
            it = ignoredPairs.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives the collider's slot, or -1 if there is none to name. The child index matters only for a
// body's compound.
int32_t PhysicsWorld::Impl::colliderOf(const btCollisionObject* object, int childIndex) const {
    const FilterInfo& f = filterOf(object);
    if (f.collider >= 0) {
        return f.collider;
    }
    if (f.body < 0) {
        return -1;
    }
    const btCompoundShape* compound = bodies[f.body].compound.get();
    // The child index means something only while the object still carries this very compound, and
    // only within its present number of children.
    if (compound == nullptr || object->getCollisionShape() != compound || childIndex < 0 ||
        childIndex >= compound->getNumChildShapes()) {
        return -1;
    }
    return compound->getChildShape(childIndex)->getUserIndex();
}

}  // namespace rf
