// Small value types the physics world's API is written in: handles, poses, bounds, layer masks.
//
// Units everywhere in physics: metres (the world's units), seconds, kilograms, newtons; angular
// velocity is in radians per second, as physics engines have it, while angles (joint limits
// included) stay in degrees like every other interface.
#pragma once

#include <cstdint>

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/slot_table.h"

namespace rf {

// A reference to something the physics world owns: a slot index and that slot's generation.
// Passed by value and never dereferenced by the holder; PhysicsWorld::isValid turns false once
// the target is destroyed, and every operation on a stale handle is a logged no-op.
// A default-constructed handle means "none".
template <class Tag>
using PhysicsHandle = SlotId<Tag>;

using ColliderId = PhysicsHandle<struct ColliderTag>;
using BodyId = PhysicsHandle<struct BodyTag>;
using JointId = PhysicsHandle<struct JointTag>;

// Layers: every collider sits on one of the project's 32 layers (platform/core/layers.h, which
// also gives kAllLayers); queries take a mask with bit n = layer n.
inline constexpr int kPhysicsLayerCount = kLayerCount;
// By convention ordinary rays skip layer 2; pass kOrdinaryRayLayers to get that.
inline constexpr int kRaySkipLayer = kIgnoreRaycastLayer;
inline constexpr uint32_t kOrdinaryRayLayers = kDefaultQueryMask;

// Position and rotation of a rigid body's origin in world space.
struct PhysicsPose {
    Vec3 position;  // metres
    Quat rotation;  // unit quaternion; normalised on input
};

// Where a collider sits. For a static collider: world space. For a collider attached to a body:
// position and rotation relative to the body's origin, so it moves with the body.
struct ColliderPose {
    Vec3 position;             // metres
    Quat rotation;             // unit quaternion; normalised on input
    Vec3 scale = Vec3::one();  // the collider's total scale, applied to its shape along its own
                               // axes; each component non-zero; the sign only mirrors the centre
};

// An axis-aligned box in world space.
struct Bounds {
    Vec3 centre;   // metres
    Vec3 extents;  // half the size along each world axis, >= 0
};

}  // namespace rf
