// Describes a joint for PhysicsWorld::createJoint: a hinge, a cone-twist (the ragdoll joint) or a
// fixed weld between two bodies, or between a body and the world.
//
// The anchor and axes are given in world space as the bodies stand when the joint is created;
// the joint then keeps that arrangement within its limits. Limits are angles in degrees of body
// A's turn relative to body B (or the world) since creation, by the left-hand rule about their
// axis. A joint goes when either body is destroyed.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace rf {

enum class JointKind : uint8_t {
    Hinge,      // turns about `axis` only
    ConeTwist,  // swings about `swingAxis` and its perpendicular, twists about `axis`
    Fixed       // no relative motion
};

struct JointDesc {
    JointKind kind = JointKind::Hinge;
    BodyId bodyA;                 // required; a dynamic or kinematic body
    BodyId bodyB;                 // none: bodyA is held to the world
    Vec3 anchor;                  // world point, metres
    Vec3 axis = Vec3::right();    // world direction: hinge axis, or cone-twist twist axis
    Vec3 swingAxis = Vec3::up();  // cone-twist: first swing axis, made perpendicular to axis
    bool useLimits = false;       // hinge: whether lowLimit..highLimit applies
    float lowLimit = -90.0f;      // hinge: degrees, -180..180
    float highLimit = 90.0f;      // hinge: degrees, lowLimit..180
    float swing1Limit = 45.0f;    // cone-twist: degrees about swingAxis, 0..180
    float swing2Limit = 45.0f;    // cone-twist: degrees about axis x swingAxis, 0..180
    float twistLow = -20.0f;      // cone-twist: degrees about axis, -180..twistHigh
    float twistHigh = 20.0f;      // cone-twist: degrees, twistLow..180
    // Newtons, >= 0: the joint breaks when holding its bodies takes more; infinite: never.
    float breakForce = std::numeric_limits<float>::infinity();
    bool collideConnected = false;  // whether the two bodies still collide with each other
};

}  // namespace rf
