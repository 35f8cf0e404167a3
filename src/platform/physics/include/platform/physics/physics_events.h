// The contact and trigger events a physics step produces, pulled by the owner after each step
// (PhysicsWorld::contactEvents, triggerEvents).
//
// One event per touching collider pair per step: Begin on the first step they touch, Stay on
// every step after (sleeping bodies included), End on the first step they no longer touch. A
// pair whose collider is destroyed, disabled, made degenerate or switched between trigger and
// solid is forgotten without an End. Events come in a fixed order: by the colliders' slots.
// Touches are measured where the step left the colliders; a fast body that swept motion
// stopped at a surface may begin touching it one step later, still reporting the speed it hit
// with and the impulse that stopped it.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace rf {

enum class ContactPhase : uint8_t { Begin, Stay, End };

inline constexpr int kMaxContactPoints = 4;

struct ContactPoint {
    Vec3 point;        // world, metres: midway between the two surfaces
    Vec3 normal;       // unit, from collider B's surface towards collider A
    float separation;  // metres; negative while the surfaces overlap
};

// Two solid colliders touching, at least one of them on a dynamic body. Written from A's point
// of view (A is the collider in the lower slot); seenFromB gives B's.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Begin;
    ColliderId colliderA, colliderB;
    BodyId bodyA, bodyB;                    // none for a static collider
    uint64_t userDataA = 0, userDataB = 0;  // the colliders' user data
    Vec3 relativeVelocity;                  // metres per second: A's velocity minus B's at the
                                            // first point, as they met (before the step solved it)
    Vec3 impulse;                           // newton seconds: what the step applied to A at all
                                            // the pair's points to keep them apart; zero on End
    int pointCount = 0;                     // 0..kMaxContactPoints; 0 on End
    ContactPoint points[kMaxContactPoints];
};

// The same contact with A and B exchanged: normals, relative velocity and impulse reversed.
inline ContactEvent seenFromB(const ContactEvent& e) {
    ContactEvent r = e;
    r.colliderA = e.colliderB;
    r.colliderB = e.colliderA;
    r.bodyA = e.bodyB;
    r.bodyB = e.bodyA;
    r.userDataA = e.userDataB;
    r.userDataB = e.userDataA;
    r.relativeVelocity = -e.relativeVelocity;
    r.impulse = -e.impulse;
    for (int i = 0; i < e.pointCount; ++i) {
        r.points[i].normal = -e.points[i].normal;
    }
    return r;
}

// A trigger volume overlapping another collider (solid or trigger). A is a trigger; when both
// are, A is the one in the lower slot.
struct TriggerEvent {
    ContactPhase phase = ContactPhase::Begin;
    ColliderId colliderA, colliderB;
    BodyId bodyA, bodyB;                    // none for a static collider
    uint64_t userDataA = 0, userDataB = 0;  // the colliders' user data
};

}  // namespace rf
