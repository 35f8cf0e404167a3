// Forces, torques and explosions on rigid bodies, in the four push modes.
#include <cmath>
#include <limits>

#include "bullet_convert.h"
#include "platform/core/log.h"
#include "world_state.h"

namespace rf {
namespace {

// The body a push may act on: alive and dynamic.
BodyRecord* pushable(PhysicsWorld::Impl& w, BodyId id) {
    BodyRecord* b = w.body(id);
    return b != nullptr && !b->kinematic ? b : nullptr;
}

// World inertia tensor times v: turns an angular acceleration or velocity change into a torque
// or a torque impulse.
btVector3 inertiaTimes(const BodyRecord& b, const btVector3& v) {
    // The basis turns the body's inertia axes to world axes. The vector is taken into them, scaled
    // per axis and turned back, which cancels the inverse inertia that Bullet applies to a torque.
    // For a 2 kg body with 0.1 per kilogram, an acceleration of 5 needs a torque of 5 x 0.2 = 1.
    const btMatrix3x3& r = b.rigidBody->getWorldTransform().getBasis();
    const btVector3 local = r.transpose() * v;
    return r * (local * (b.unitInertia * b.mass));
}

// `force` is in world axes. A null position pushes at the centre of mass and does not turn the
// body; otherwise the arm from that centre adds a torque.
void push(BodyRecord& b, const btVector3& force, const btVector3* position, PushMode mode) {
    BodyObject& rb = *b.rigidBody;
    // Acceleration and velocity change are force and impulse per kilogram.
    const bool perKilogram = mode == PushMode::Acceleration || mode == PushMode::VelocityChange;
    const bool overStep = mode == PushMode::Force || mode == PushMode::Acceleration;
    // Bullet divides by the mass again, so a velocity change of 3 m/s on a 2 kg body becomes an
    // impulse of 6 and comes out as 3.
    const btVector3 f = perKilogram ? force * b.mass : force;
    const btVector3 arm =
        position != nullptr ? *position - rb.getCenterOfMassPosition() : btVector3(0, 0, 0);
    // Forces add up in Bullet until the next step uses them, while an impulse changes the velocity
    // within the call.
    if (overStep) {
        rb.applyForce(f, arm);
    } else {
        rb.applyImpulse(f, arm);
    }
    // Adding a force does not wake a body in Bullet, and a sleeping one would not respond to it.
    rb.activate(true);
}

}  // namespace

void PhysicsWorld::addForce(BodyId id, Vec3 force, PushMode mode) {
    BodyRecord* b = pushable(*impl_, id);
    if (b == nullptr) {
        return;
    }
    if (!force.isFinite()) {
        logWarningOnce("Physics: ignoring a non-finite force");
        return;
    }
    push(*b, toBt(force), nullptr, mode);
}

void PhysicsWorld::addForceAt(BodyId id, Vec3 force, Vec3 position, PushMode mode) {
    BodyRecord* b = pushable(*impl_, id);
    if (b == nullptr) {
        return;
    }
    if (!force.isFinite() || !position.isFinite()) {
        logWarningOnce("Physics: ignoring a non-finite force or force position");
        return;
    }
    const btVector3 at = toBt(position);
    push(*b, toBt(force), &at, mode);
}

void PhysicsWorld::addTorque(BodyId id, Vec3 torque, PushMode mode) {
    BodyRecord* b = pushable(*impl_, id);
    if (b == nullptr) {
        return;
    }
    if (!torque.isFinite()) {
        logWarningOnce("Physics: ignoring a non-finite torque");
        return;
    }
    BodyObject& rb = *b->rigidBody;
    const btVector3 t = toBt(torque);
    switch (mode) {
        case PushMode::Force:
            rb.applyTorque(t);
            break;
        case PushMode::Acceleration:
            rb.applyTorque(inertiaTimes(*b, t));
            break;
        case PushMode::Impulse:
            rb.applyTorqueImpulse(t);
            break;
        case PushMode::VelocityChange:
            rb.applyTorqueImpulse(inertiaTimes(*b, t));
            break;
    }
    rb.activate(true);
}

void PhysicsWorld::addExplosion(BodyId id, float force, Vec3 centre, float radius,
                                float upwardsModifier, PushMode mode) {
    Impl& w = *impl_;
    BodyRecord* b = pushable(w, id);
    if (b == nullptr) {
        return;
    }
    if (!std::isfinite(force) || !centre.isFinite() || !std::isfinite(radius) ||
        !std::isfinite(upwardsModifier)) {
        logWarningOnce("Physics: ignoring an explosion with a non-finite value");
        return;
    }
    // The strength below divides by the radius, so zero must not get past this point.
    if (!(radius > 0)) {
        logWarningOnce("Physics: ignoring an explosion with a zero or negative radius");
        return;
    }
    const btVector3 c = toBt(centre);
    const btVector3 massCentre = b->rigidBody->getCenterOfMassPosition();
    // A body without solid colliders is pushed as a point at its centre of mass. The infinite
    // start makes the first solid collider replace it, even one that is further away.
    btVector3 nearest = massCentre;
    btScalar nearestDistance2 = std::numeric_limits<btScalar>::infinity();
    for (int32_t s : b->colliders) {
        const ColliderRecord& col = w.colliders[s];
        if (!w.isLive(col) || col.trigger) {
            continue;
        }
        const btTransform t = w.shapeToWorld(col);
        // The nearest point is found in the shape's own frame, so the centre is taken into it and
        // the result brought back to the world.
        const btVector3 p = t * nearestPoint(col.scaled, t.invXform(c));
        const btScalar d2 = (p - c).length2();
        if (d2 < nearestDistance2) {
            nearestDistance2 = d2;
            nearest = p;
        }
    }
    const btScalar distance = (nearest - c).length();
    if (distance >= radius) {
        return;
    }
    // Just the direction uses the lowered centre; the distance, and so the strength, is measured
    // from the real one.
    const btVector3 lowered = c - btVector3(0, upwardsModifier, 0);
    btVector3 direction = nearest - lowered;
    // With the nearest point on the lowered centre there is no direction to normalise. The push
    // then goes towards the centre of mass, or straight up if that coincides as well.
    if (direction.length2() < SIMD_EPSILON) {
        direction = massCentre - lowered;
    }
    direction = direction.length2() < SIMD_EPSILON ? btVector3(0, 1, 0) : direction.normalized();
    // Falls off in a straight line: force 100 with radius 5 at a distance of 2 gives 100 x (1 -
    // 0.4) = 60. Acting at the nearest point, it also turns the body.
    push(*b, direction * (force * (1 - distance / radius)), &nearest, mode);
}

}  // namespace rf
