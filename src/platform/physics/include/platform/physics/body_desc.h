// Describes a rigid body for PhysicsWorld::createBody, and the ways a push can be applied.
//
// A body is a moving frame that colliders attach to; its shape is the compound of its enabled,
// non-trigger colliders, and its centre of mass and inertia follow from them (mass spread by
// volume). A dynamic body is moved by the simulation; a kinematic one only by its owner, and it
// pushes dynamic bodies out of its way.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace rf {

// How PhysicsWorld::addForce and its relatives read their vector.
enum class PushMode : uint8_t {
    Force,          // newtons: acts over the next step, scaled by the step and divided by mass
    Acceleration,   // metres per second squared: over the next step, regardless of mass
    Impulse,        // newton seconds: at once, divided by mass
    VelocityChange  // metres per second: at once, regardless of mass
};
// For torques the same modes read newton metres, radians per second squared, newton metre
// seconds and radians per second.

// Freeze bits (BodyDesc::freeze): motion along or about a world axis is removed.
inline constexpr uint8_t kFreezePositionX = 1u << 0;
inline constexpr uint8_t kFreezePositionY = 1u << 1;
inline constexpr uint8_t kFreezePositionZ = 1u << 2;
inline constexpr uint8_t kFreezeRotationX = 1u << 3;
inline constexpr uint8_t kFreezeRotationY = 1u << 4;
inline constexpr uint8_t kFreezeRotationZ = 1u << 5;
inline constexpr uint8_t kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
inline constexpr uint8_t kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;

struct BodyDesc {
    PhysicsPose pose;                 // the body's origin in world space
    float mass = 1.0f;                // kilograms, > 0 (smaller values are raised to 1e-7)
    float drag = 0.0f;                // per second, >= 0: each step v *= 1 / (1 + drag * dt)
    float angularDrag = 0.05f;        // per second, >= 0: the same for angular velocity
    bool useGravity = true;           // whether the world's gravity pulls it
    bool kinematic = false;           // moved by the owner only
    uint8_t freeze = 0;               // kFreeze* bits
    bool continuousCollision = true;  // swept motion for fast bodies with one solid collider,
                                      // so they cannot pass through thin walls
    Vec3 velocity;                    // metres per second, of the centre of mass
    Vec3 angularVelocity;             // radians per second, world axes
    uint64_t userData = 0;            // the owner's value, handed back in hits and events
};

}  // namespace rf
